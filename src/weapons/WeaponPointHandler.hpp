#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// The turntable under a displayed weapon model: the model spins slowly about its own axes, a
/// press on its collider and a drag turn it about its own vertical axis by the drag distance, and
/// while no press is under way the pad's right stick turns it the same way.
class WeaponPointHandler final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "WeaponPointHandler";
    static void describe(ClassBuilder<WeaponPointHandler>& c);

    /// True while a press that started on the model is under way.
    bool rotating() const { return _isRotating; }

    Vec3 ObjectRotation{0.0f};  ///< spin per second about the model's own X, Y, Z, before RotationSpeed
    float RotationSpeed = 0.6f;
    float _sensitivity = 1.0f;   ///< degrees of turn per pixel of drag
    float stickTurnRate = 0.0f;  ///< degrees per second about the own Y at the stick's full tilt

protected:
    /// Starts the drag from where the pointer is.
    void onPressStart() override;
    /// Ends the drag, wherever the pointer is.
    void onPressEnd() override;
    /// Spins, then follows the drag or the stick.
    void lateUpdate() override;

private:
    /// Turns the model by Euler angles in degrees, in its own axes.
    void turnInOwnAxes(const Vec3& degrees);

    Vec3 _mouseReference{0.0f};
    Vec3 _mouseOffset{0.0f};
    Vec3 _rotation{0.0f};
    bool _isRotating = false;
    Vec3 OriginalScale{0.0f};
    Vec3 OriginalPos{0.0f};
};

}  // namespace sl
