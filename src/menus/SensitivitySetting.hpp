#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSlider.hpp"

namespace sl {

/// The look-sensitivity slider of the menu's settings: shows the stored "Senstivity" and stores
/// what the player sets, once per change.
class SensitivitySetting final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SensitivitySetting";
    static void describe(ClassBuilder<SensitivitySetting>& c);

    /// Stores `value` under "Senstivity" when it differs from what is stored (wired to the
    /// slider's value-changed event).
    void Store(float value);

protected:
    void start() override;

private:
    BehaviourRef<UiSlider> slider;
};

}  // namespace sl
