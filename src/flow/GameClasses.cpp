/*
 * Fills a registry with the platform's classes first and then the behaviours of flow, modes, menus
 * and player, each under a name written out beside it. ApplicationController, LoadLevel and
 * GameManager are also registered by registerFlowClasses, which is documented to throw on a class
 * registered already, so one registry should not go through both.
 */
#include "flow/GameClasses.hpp"

#include "flow/ApplicationController.hpp"
#include "flow/GameManager.hpp"
#include "flow/LoadLevel.hpp"
#include "menus/ControlBinding.hpp"
#include "menus/MenuBackKey.hpp"
#include "menus/MenuManager.hpp"
#include "menus/SensitivitySetting.hpp"
#include "modes/InGameProperties.hpp"
#include "platform/PlatformClasses.hpp"
#include "player/LadderVolume.hpp"
#include "player/PauseKey.hpp"
#include "player/camerarotate.hpp"
#include "player/playercontroller.hpp"
#include "player/playerrotate.hpp"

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
    registerClass<ControlBinding>(registry, "ControlBinding");
    // The name is text separate from the type, so renaming a class in code does not change the
    // name it is registered under.
    registerClass<playercontroller>(registry, "playercontroller");
    registerClass<playerrotate>(registry, "playerrotate");
    registerClass<camerarotate>(registry, "camerarotate");
    registerClass<LadderVolume>(registry, "LadderVolume");
    registerClass<PauseKey>(registry, "PauseKey");
}

}  // namespace sl
