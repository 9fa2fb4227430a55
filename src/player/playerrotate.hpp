#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSlider.hpp"

namespace sl {

/// Turns the player's body about the vertical axis from "Mouse X", at a lower sensitivity while
/// "Aim" is held, easing toward the target yaw; on a ladder it faces the ladder instead.
class playerrotate final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "playerrotate";
    static void describe(ClassBuilder<playerrotate>& c);

    /// Searches the loaded scenes on every call (not for per-frame use); null when there is none.
    static playerrotate* Instance();
    /// Wraps `angle` once past ±360 degrees, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    /// Takes the sensitivity slider's value as `normalSens`, storing it under "Senstivity" when it
    /// changed.
    void Normal_Aim_Assist();
    /// Switches yaw and pitch to fixed low sensitivities.
    void Pointer_Aim_Assist();

    float sensitivityX = 5.5f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float rotationX = 0.0f;
    float aimSens = 2.0f;
    float normalSens = 2.5f;
    bool climbing = false;
    Vec3 ladderforward{0.0f};

protected:
    void awake() override;
    void update() override;

private:
    static BehaviourRef<playerrotate> LocalInstance;

    /// The level's sensitivity slider, the one the level life cycle fills from the profile.
    BehaviourRef<UiSlider> Senstivity;
    bool stop = false;
    float smoothFactor = 2.0f;
    Quat tRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat ladderrotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sl
