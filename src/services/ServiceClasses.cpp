#include "services/ServiceClasses.hpp"

#include "platform/data/ClassBuilder.hpp"
#include "services/Analyticsmanager.hpp"

namespace sl {

void registerServiceClasses(ClassRegistry& registry) {
    registerClass<Analyticsmanager>(registry);
}

}  // namespace sl
