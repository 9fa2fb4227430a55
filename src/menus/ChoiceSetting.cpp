#include "menus/ChoiceSetting.hpp"

#include "menus/SettingField.hpp"

namespace sl {

void ChoiceSetting::describe(ClassBuilder<ChoiceSetting>& c) {
    c.field("setting", &ChoiceSetting::setting);
    c.field("label", &ChoiceSetting::label);
    c.field("choices", &ChoiceSetting::choices);
    c.op("Next", &ChoiceSetting::Next);
}

void ChoiceSetting::onEnable() {
    show();
}

void ChoiceSetting::Next() {
    if (!setting) return;
    profile::set(prefs(), *setting, (profile::get(prefs(), *setting) + 1) % setting->count);
    show();
}

void ChoiceSetting::show() {
    UiText* text = label.get();
    if (!setting || !text) return;
    const auto choice = static_cast<std::size_t>(profile::get(prefs(), *setting));
    // A list shorter than the setting's choices shows the number, so no choice is ever blank.
    text->setText(choice < choices.size() ? choices[choice] : std::to_string(choice));
}

}  // namespace sl
