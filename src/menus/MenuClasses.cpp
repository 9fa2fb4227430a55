#include "menus/MenuClasses.hpp"

#include "menus/ControlBinding.hpp"
#include "menus/MenuBackKey.hpp"
#include "menus/MenuManager.hpp"
#include "menus/SliderSetting.hpp"
#include "menus/SwitchSetting.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

void registerMenuClasses(ClassRegistry& registry) {
    registerClass<MenuManager>(registry);
    registerClass<MenuBackKey>(registry);
    registerClass<SliderSetting>(registry);
    registerClass<SwitchSetting>(registry);
    registerClass<ControlBinding>(registry);
}

}  // namespace sl
