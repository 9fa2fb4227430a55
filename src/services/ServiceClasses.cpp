#include "services/ServiceClasses.hpp"

#include "platform/data/ClassBuilder.hpp"
#include "services/MobileNotification.hpp"
#include "services/ShareGameLink.hpp"

namespace sl {

void registerServiceClasses(ClassRegistry& registry) {
    registerClass<MobileNotification>(registry);
    registerClass<ShareGameLink>(registry);
}

}  // namespace sl
