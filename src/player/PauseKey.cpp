#include "player/PauseKey.hpp"

#include "flow/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputName.hpp"

namespace sl {

void PauseKey::update() {
    const VirtualInput& input = engine().input();
    const bool escape = input.getButtonDown(inputs::Escape);
    if (!escape && !input.getButtonDown(inputs::Pause)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (time().timeScale != 0.0f)
        manager->Pause();
    else if (escape && manager->pausePanelShown())  // a result panel has no play to go back to
        manager->Resume();
}

}  // namespace sl
