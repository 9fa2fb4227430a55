#include "player/PauseKey.hpp"

#include "flow/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputName.hpp"

namespace sl {

void PauseKey::update() {
    if (!engine().input().getButtonDown(inputs::Pause)) return;
    // Pausing a stopped game would swap a result panel for the pause panel.
    if (time().timeScale == 0.0f) return;
    if (GameManager* manager = GameManager::Instance()) manager->Pause();
}

}  // namespace sl
