#include "weapons/WeaponClasses.hpp"

#include "platform/data/ClassBuilder.hpp"
#include "weapons/WeaponController.hpp"
#include "weapons/genericShooter.hpp"
#include "weapons/raycastfire.hpp"
#include "weapons/sniper.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {

void registerWeaponClasses(ClassRegistry& registry) {
    registerClass<raycastfire>(registry);
    registerClass<weaponselector>(registry);
    registerClass<genericShooter>(registry);
    registerClass<sniper>(registry);
    registerClass<WeaponController>(registry);
}

}  // namespace sl
