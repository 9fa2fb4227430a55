/*
 * Binds a slider and an optional text to one ranged profile setting: opening the panel loads them
 * from the profile, and each change goes back through `Store`.
 */
#include "menus/SliderSetting.hpp"

#include <cstdio>

#include "menus/SettingField.hpp"

namespace sl {

void SliderSetting::describe(ClassBuilder<SliderSetting>& c) {
    c.field("setting", &SliderSetting::setting);
    c.field("slider", &SliderSetting::slider);
    c.field("valueText", &SliderSetting::valueText);
    c.field("decimals", &SliderSetting::decimals);
    c.field("unit", &SliderSetting::unit);
    c.op("Store", &SliderSetting::Store);
}

void SliderSetting::onEnable() {
    if (!setting) return;
    const float stored = profile::get(prefs(), *setting);
    if (UiSlider* s = slider.get()) {
        // The range comes first, so the stored value is set against this setting's limits.
        s->setRange(setting->min, setting->max, s->wholeNumbers());
        s->setValue(stored);
    }
    showValue(stored);
}

void SliderSetting::Store(float value) {
    if (!setting) return;
    // Only a change is written, so dragging across the same value rewrites nothing.
    if (profile::get(prefs(), *setting) != value) profile::set(prefs(), *setting, value);
    // Reads the value back, so the text shows what was stored rather than what was passed.
    showValue(profile::get(prefs(), *setting));
}

void SliderSetting::showValue(float value) {
    UiText* text = valueText.get();
    if (!text) return;
    char digits[32];
    // `decimals` is the precision: 2.54 with one decimal and unit "x" gives "2.5x".
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    text->setText(digits + unit);
}

}  // namespace sl
