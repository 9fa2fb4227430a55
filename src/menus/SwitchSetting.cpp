/*
 * Keeps a pair of buttons in step with one profile switch. Clicks go through `store`, which writes
 * the profile and then calls `show`; `show` also runs each frame and takes its state from the
 * profile alone.
 */
#include "menus/SwitchSetting.hpp"

#include "menus/SettingField.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/UiSelectable.hpp"
#include "platform/ui/UiSystem.hpp"

namespace sl {

void SwitchSetting::describe(ClassBuilder<SwitchSetting>& c) {
    c.field("setting", &SwitchSetting::setting);
    c.field("on", &SwitchSetting::on);
    c.field("off", &SwitchSetting::off);
    c.op("SwitchOn", &SwitchSetting::SwitchOn);
    c.op("SwitchOff", &SwitchSetting::SwitchOff);
}

void SwitchSetting::SwitchOn() {
    store(true);
}

void SwitchSetting::SwitchOff() {
    store(false);
}

void SwitchSetting::onEnable() {
    show();
}

void SwitchSetting::update() {
    show();
}

void SwitchSetting::store(bool value) {
    if (!setting) return;
    profile::set(prefs(), *setting, value);
    GameObject* before = (value ? off : on).get();
    show();
    // The button just used hides under the one that replaces it: the focus moves across with it.
    UiSystem* ui = engine().service<UiSystem>();
    GameObject* after = (value ? on : off).get();
    // Focus moves only if it was on the button being replaced; focus elsewhere on the panel stays
    // put.
    if (ui && before && after && ui->focused() == before->getComponent<UiSelectable>())
        if (auto* shown = after->getComponent<UiSelectable>()) ui->focus(*shown);
}

void SwitchSetting::show() {
    if (!setting) return;
    const bool value = profile::get(prefs(), *setting);
    // This runs every frame, so `setActive` is called only when a button's state differs from the
    // setting.
    if (GameObject* o = on.get(); o && o->activeSelf() != value) o->setActive(value);
    if (GameObject* o = off.get(); o && o->activeSelf() == value) o->setActive(!value);
}

}  // namespace sl
