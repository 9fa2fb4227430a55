/*
 * Enters the behaviour classes of the services into the given registry, one registerClass call per
 * type; a class left out of this list is not registered by this function.
 */
#include "services/ServiceClasses.hpp"

#include "platform/data/ClassBuilder.hpp"
#include "services/AdsCall.hpp"
#include "services/AdsController.hpp"
#include "services/Analyticsmanager.hpp"
#include "services/Banner.hpp"
#include "services/MobileNotification.hpp"
#include "services/ShareGameLink.hpp"
#include "services/ads.hpp"

namespace sl {

void registerServiceClasses(ClassRegistry& registry) {
    registerClass<MobileNotification>(registry);
    registerClass<ShareGameLink>(registry);
    registerClass<AdsController>(registry);
    registerClass<AdsCall>(registry);
    registerClass<Banner>(registry);
    registerClass<ads>(registry);
    registerClass<Analyticsmanager>(registry);
}

}  // namespace sl
