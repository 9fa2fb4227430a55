/*
 * Passes one registry through the registration function of each module, the platform's first. An
 * exception on the way leaves the modules after it unregistered.
 */
#include "GameClasses.hpp"

#include "flow/FlowClasses.hpp"
#include "menus/MenuClasses.hpp"
#include "modes/ModeClasses.hpp"
#include "platform/PlatformClasses.hpp"
#include "player/PlayerClasses.hpp"
#include "services/ServiceClasses.hpp"
#include "weapons/WeaponClasses.hpp"

namespace sl {

void registerAllClasses(ClassRegistry& registry) {
    registerPlatformClasses(registry);
    registerFlowClasses(registry);
    registerModeClasses(registry);
    registerMenuClasses(registry);
    registerPlayerClasses(registry);
    registerWeaponClasses(registry);
    registerServiceClasses(registry);
}

}  // namespace sl
