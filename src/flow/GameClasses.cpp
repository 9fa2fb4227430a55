#include "flow/GameClasses.hpp"

#include "flow/ApplicationController.hpp"
#include "flow/GameManager.hpp"
#include "flow/LoadLevel.hpp"
#include "modes/InGameProperties.hpp"
#include "platform/PlatformClasses.hpp"

namespace sl {

void registerGameClasses(ClassRegistry& registry) {
    registerPlatformClasses(registry);
    registerClass<ApplicationController>(registry, "ApplicationController");
    registerClass<LoadLevel>(registry, "LoadLevel");
    registerClass<GameManager>(registry, "GameManager");
    registerClass<InGameProperties>(registry, "InGameProperties");
}

}  // namespace sl
