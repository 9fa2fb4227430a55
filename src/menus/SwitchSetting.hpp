#pragma once

#include "flow/ProfileKeys.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// An on/off control of the settings panel bound to one switch of the profile ("InvertLook",
/// "Fullscreen", ...): two buttons in one place, `on` shown while the setting is on and `off`
/// otherwise. It follows the profile every frame (F11 flips "Fullscreen" from anywhere), and a
/// flip keeps the keyboard and pad focus on the switch.
class SwitchSetting final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SwitchSetting";
    static void describe(ClassBuilder<SwitchSetting>& c);

    /// Stores the setting as on (the `off` button's click).
    void SwitchOn();
    /// Stores the setting as off (the `on` button's click).
    void SwitchOff();

protected:
    void onEnable() override;
    void update() override;

private:
    void store(bool on);
    void show();

    const profile::SwitchKey* setting = nullptr;
    ObjectRef on;
    ObjectRef off;
};

}  // namespace sl
