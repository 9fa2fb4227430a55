/*
 * Fills a slider with the stored look sensitivity once, at start, and writes the player's changes
 * back to the profile; a value equal to the stored one writes nothing.
 */
#include "menus/SensitivitySetting.hpp"

#include "flow/ProfileKeys.hpp"

namespace sl {

void SensitivitySetting::describe(ClassBuilder<SensitivitySetting>& c) {
    c.field("slider", &SensitivitySetting::slider);
    c.op("Store", &SensitivitySetting::Store);
}

void SensitivitySetting::start() {
    if (UiSlider* s = slider.get()) s->setValue(profile::get(prefs(), profile::Senstivity));
}

void SensitivitySetting::Store(float value) {
    if (profile::get(prefs(), profile::Senstivity) != value) profile::set(prefs(), profile::Senstivity, value);
}

}  // namespace sl
