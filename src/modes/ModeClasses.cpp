#include "modes/ModeClasses.hpp"

#include "modes/InGameProperties.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

void registerModeClasses(ClassRegistry& registry) {
    registerClass<InGameProperties>(registry);
}

}  // namespace sl
