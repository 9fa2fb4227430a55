/*
 * Hands the weapon behaviours to the registry one class at a time; if one registration throws,
 * nothing here takes back the classes added before it.
 */
#include "weapons/WeaponClasses.hpp"

#include "platform/data/ClassBuilder.hpp"
#include "weapons/AmmoDisplay.hpp"
#include "weapons/Explosion.hpp"
#include "weapons/Grenade.hpp"
#include "weapons/GrenadeThrow.hpp"
#include "weapons/HitMarker.hpp"
#include "weapons/MeleeStrike.hpp"
#include "weapons/ReticleSpread.hpp"
#include "weapons/RocketFlight.hpp"
#include "weapons/ScopeOverlay.hpp"
#include "weapons/WeaponController.hpp"
#include "weapons/WeaponKeys.hpp"
#include "weapons/WeaponPointHandler.hpp"
#include "weapons/genericShooter.hpp"
#include "weapons/raycastfire.hpp"
#include "weapons/sniper.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {

// HandHeldGun has no line of its own because it is abstract; its fields and operations get in
// through the describe of the concrete guns. A new weapon behaviour needs both its include above
// and a line here, and must not be registered elsewhere in the same registry.
void registerWeaponClasses(ClassRegistry& registry) {
    registerClass<raycastfire>(registry);
    registerClass<weaponselector>(registry);
    registerClass<genericShooter>(registry);
    registerClass<sniper>(registry);
    registerClass<WeaponController>(registry);
    registerClass<Explosion>(registry);
    registerClass<Grenade>(registry);
    registerClass<GrenadeThrow>(registry);
    registerClass<RocketFlight>(registry);
    registerClass<MeleeStrike>(registry);
    registerClass<WeaponKeys>(registry);
    registerClass<AmmoDisplay>(registry);
    registerClass<HitMarker>(registry);
    registerClass<ReticleSpread>(registry);
    registerClass<ScopeOverlay>(registry);
    registerClass<WeaponPointHandler>(registry);
}

}  // namespace sl
