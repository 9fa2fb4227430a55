#include "menus/MenuBackKey.hpp"

#include "platform/core/Engine.hpp"
#include "platform/input/InputName.hpp"
#include "platform/ui/UiSystem.hpp"

namespace sl {

void MenuBackKey::describe(ClassBuilder<MenuBackKey>& c) {
    c.field("backButtons", &MenuBackKey::backButtons, {.minCount = 1});
}

void MenuBackKey::update() {
    if (!engine().input().getButtonDown(inputs::Back)) return;
    // A control under another panel (the name prompt over the home panel) is out of reach.
    UiSystem* ui = engine().service<UiSystem>();
    for (const BehaviourRef<UiButton>& ref : backButtons) {
        UiButton* button = ref.get();
        if (!button || (ui && !ui->reachable(*button))) continue;
        if (button->click()) return;
    }
}

}  // namespace sl
