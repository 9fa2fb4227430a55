#include "flow/ApplicationController.hpp"

#include "platform/core/Engine.hpp"

namespace sl {

GameTypes ApplicationController::modeTypes = GameTypes::Campaign;
BehaviourRef<ApplicationController> ApplicationController::_instance;

void ApplicationController::describe(ClassBuilder<ApplicationController>& c) {
    c.classField("modeTypes", &ApplicationController::modeTypes);
    c.op("SetGameType", &ApplicationController::SetGameType);
}

ApplicationController* ApplicationController::Instance() {
    if (!_instance && Engine::exists()) {
        Engine& engine = Engine::current();
        if (auto* found = engine.findFirst<ApplicationController>()) {
            _instance = found;
            engine.dontDestroyOnLoad(found->gameObject());
        }
    }
    return _instance.get();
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
