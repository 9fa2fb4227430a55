#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// Tilts the camera up and down from "Mouse Y", at a lower sensitivity while "Aim" is held,
/// within ±70 degrees, easing toward the target pitch; `dorecoil` kicks the view upward.
class camerarotate final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "camerarotate";
    static void describe(ClassBuilder<camerarotate>& c);

    /// Searches the loaded scenes on every call (not for per-frame use); null when there is none.
    static camerarotate* Instance();
    /// Wraps `angle` once past ±360 degrees, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    /// Raises the target pitch by frame time × `recoil` × 20; the next update clamps it.
    void dorecoil(float recoil);

    /// The target pitch in degrees, positive looking up.
    float pitch() const { return rotationY; }

    float minimumY = -70.0f;
    float maximumY = 70.0f;
    float aimSens = 2.0f;
    float normalSens = 0.0f;

protected:
    void start() override;
    void update() override;

private:
    static BehaviourRef<camerarotate> LocalInstance;

    float sensitivityY = 0.0f;
    float rotationY = 0.0f;
    bool stop = false;
    float smoothFactor = 2.0f;
    Quat tRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sl
