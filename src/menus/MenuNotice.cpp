#include "menus/MenuNotice.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

void MenuNotice::describe(ClassBuilder<MenuNotice>& c) {
    c.field("seconds", &MenuNotice::seconds);
    c.op("Show", &MenuNotice::Show);
}

void MenuNotice::Show(const std::string& message) {
    setText(message);
    stopRoutine(clearing_);
    clearing_ = startRoutine(clearLater());
}

void MenuNotice::onDisable() {
    // A notice belongs to the visit that caused it: reopening the panel starts clean.
    setText("");
}

Routine MenuNotice::clearLater() {
    co_await wait(seconds);
    setText("");
}

void MenuNotice::setText(std::string text) {
    if (auto* t = gameObject().getComponent<UiText>()) t->setText(std::move(text));
}

}  // namespace sl
