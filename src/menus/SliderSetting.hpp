#pragma once

#include <string>

#include "flow/ProfileKeys.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

/// A slider of the settings panel bound to one ranged setting of the profile ("Senstivity",
/// "FieldOfView", ...): the slider takes the setting's range, shows the stored value whenever its
/// panel opens and stores each change; `valueText` shows the value with `decimals` places and `unit`.
class SliderSetting final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SliderSetting";
    static void describe(ClassBuilder<SliderSetting>& c);

    /// Stores `value` (clamped into the setting's range) when it differs from what is stored and
    /// shows it (wired to the slider's value-changed event).
    void Store(float value);

protected:
    void onEnable() override;

private:
    void showValue(float value);

    const profile::RangeKey* setting = nullptr;
    BehaviourRef<UiSlider> slider;
    BehaviourRef<UiText> valueText;
    int decimals = 0;
    std::string unit;
};

}  // namespace sl
