/*
 * Registers the surface, link and crowd obstacle behaviours with the class registry, one
 * registerClass call for each.
 */
#include "platform/ai/nav/NavClasses.hpp"

#include "platform/ai/nav/CrowdObstacle.hpp"
#include "platform/ai/nav/NavLink.hpp"
#include "platform/ai/nav/NavSurface.hpp"

namespace sl {

void registerNavClasses(ClassRegistry& registry) {
    registerClass<NavSurface>(registry);
    registerClass<NavLink>(registry);
    registerClass<CrowdObstacle>(registry);
}

}  // namespace sl
