#include "flow/GameClasses.hpp"

#include "flow/ApplicationController.hpp"
#include "flow/GameManager.hpp"
#include "flow/LoadLevel.hpp"
#include "menus/MenuBackKey.hpp"
#include "menus/MenuManager.hpp"
#include "menus/SensitivitySetting.hpp"
#include "modes/InGameProperties.hpp"
#include "platform/PlatformClasses.hpp"

namespace sl {

void registerGameClasses(ClassRegistry& registry) {
    registerPlatformClasses(registry);
    registerClass<ApplicationController>(registry, "ApplicationController");
    registerClass<LoadLevel>(registry, "LoadLevel");
    registerClass<GameManager>(registry, "GameManager");
    registerClass<InGameProperties>(registry, "InGameProperties");
    registerClass<MenuManager>(registry, "MenuManager");
    registerClass<MenuBackKey>(registry, "MenuBackKey");
    registerClass<SensitivitySetting>(registry, "SensitivitySetting");
}

}  // namespace sl
