/*
 * Keeps one controller alive across scene loads, and the game mode in a class-wide field that
 * needs no instance. Whichever comes first, awake or a lookup through Instance, settles the held
 * controller and marks its object to survive.
 */
#include "flow/ApplicationController.hpp"

#include "platform/core/SceneInstance.hpp"

namespace sl {

GameTypes ApplicationController::modeTypes = GameTypes::Campaign;
BehaviourRef<ApplicationController> ApplicationController::_instance;

void ApplicationController::describe(ClassBuilder<ApplicationController>& c) {
    c.classField("modeTypes", &ApplicationController::modeTypes);
    c.op("SetGameType", &ApplicationController::SetGameType);
}

ApplicationController* ApplicationController::Instance() {
    // Taken before the lookup, which may fill _instance; afterwards a newly found controller could
    // not be told from a held one.
    const bool held = static_cast<bool>(_instance);
    ApplicationController* controller = sceneInstance(_instance, InstanceLookup::WhenMissing);
    // One found by the lookup survives loads, as the first one created does.
    if (controller && !held) Engine::current().dontDestroyOnLoad(controller->gameObject());
    return controller;
}

void ApplicationController::awake() {
    if (!_instance) {
        _instance = this;
        engine().dontDestroyOnLoad(gameObject());
    } else if (_instance.get() != this) {
        engine().destroy(gameObject());
    }
}

void ApplicationController::SetGameType(GameTypes type) {
    modeTypes = type;
}

}  // namespace sl
