/*
 * Keeps a level button's padlock in step with whether the button can be used, and words the hint
 * for a locked level.
 */
#include "menus/LevelLock.hpp"

#include <string>

#include "flow/ProfileKeys.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UiButton.hpp"

namespace sl {

void LevelLock::describe(ClassBuilder<LevelLock>& c) {
    c.field("lock", &LevelLock::lock);
    c.field("notice", &LevelLock::notice);
    c.op("ShowLockHint", &LevelLock::ShowLockHint);
}

void LevelLock::ShowLockHint() {
    const int next = profile::get(prefs(), profile::Unlock) + 1;
    if (MenuNotice* n = notice.get()) n->Show("clear level " + std::to_string(next) + " first");
}

void LevelLock::followButton() {
    const auto* button = gameObject().getComponent<UiButton>();
    // An object without a UiButton shows no lock.
    setActiveIfPresent(lock, button && !button->interactable());
}

}  // namespace sl
