#include "weapons/WeaponClasses.hpp"

#include "platform/data/ClassBuilder.hpp"
#include "weapons/Explosion.hpp"
#include "weapons/Grenade.hpp"
#include "weapons/GrenadeThrow.hpp"
#include "weapons/RocketFlight.hpp"

namespace sl {

void registerWeaponClasses(ClassRegistry& registry) {
    registerClass<Explosion>(registry);
    registerClass<Grenade>(registry);
    registerClass<GrenadeThrow>(registry);
    registerClass<RocketFlight>(registry);
}

}  // namespace sl
