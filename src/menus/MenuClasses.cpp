/*
 * Enters the menu behaviours in a class registry, one registerClass call per class, so a new menu
 * behaviour needs its header included and its own call here.
 */
#include "menus/MenuClasses.hpp"

#include "menus/ChoiceSetting.hpp"
#include "menus/ControlBinding.hpp"
#include "menus/DailyRewardsSystem.hpp"
#include "menus/ItemPurchasingHandler.hpp"
#include "menus/LevelLock.hpp"
#include "menus/MenuBackKey.hpp"
#include "menus/MenuManager.hpp"
#include "menus/MenuNotice.hpp"
#include "menus/SkinsHandler.hpp"
#include "menus/SliderSetting.hpp"
#include "menus/SwitchSetting.hpp"
#include "menus/Weapon_Manager.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

// Meant to run once per registry: a second run meets MenuManager again at its very first call and
// throws there.
void registerMenuClasses(ClassRegistry& registry) {
    registerClass<MenuManager>(registry);
    registerClass<MenuBackKey>(registry);
    registerClass<SliderSetting>(registry);
    registerClass<SwitchSetting>(registry);
    registerClass<ChoiceSetting>(registry);
    registerClass<ControlBinding>(registry);
    registerClass<MenuNotice>(registry);
    registerClass<LevelLock>(registry);
    registerClass<Weapon_Manager>(registry);
    registerClass<SkinsHandler>(registry);
    registerClass<DailyRewardsSystem>(registry);
    registerClass<ItemPurchasingHandler>(registry);
}

}  // namespace sl
