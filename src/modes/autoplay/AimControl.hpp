#pragma once

#include <optional>

#include "modes/autoplay/LookResponse.hpp"
#include "platform/core/Math.hpp"

namespace sl {

/// The look axes for one frame: "Mouse X" turns right, "Mouse Y" looks up.
struct LookAxes {
    float x = 0.0f;
    float y = 0.0f;
};

/// Turns the view toward a wanted direction through the look axes, as a hand on a mouse would:
/// the target angle moves at most `maxTurnRate` degrees a second, and the loop is closed on the
/// camera's real facing, with the response of each axis measured as it goes (sensitivity, axis
/// scale, easing and recoil all show in it), never assumed.
class AimControl {
public:
    explicit AimControl(float maxTurnRate) : maxTurnRate_(maxTurnRate) {}

    /// Reads the camera's facing `forward` after a frame of `dt` game seconds. `learn` is false
    /// for a frame whose turn the axes did not make (a ladder turned the view, play just began).
    void sense(const Vec3& forward, float dt, bool learn);
    /// The axes for the coming frame that bring the view toward `wanted` (any length); nothing
    /// wanted holds the view still.
    LookAxes turnToward(const std::optional<Vec3>& wanted);
    /// Degrees between the camera's facing and `direction`; 180 before the first `sense`.
    float errorTo(const Vec3& direction) const;
    /// Forgets the last facing, as when a new scene's player is taken over.
    void restart();

private:
    LookResponse yaw_{0.7f, 0.75f};
    LookResponse pitch_{0.75f, 0.5f};
    float maxTurnRate_;
    std::optional<Vec3> forward_;
    float yawTurn_ = 0.0f;
    float pitchTurn_ = 0.0f;
    LookAxes sent_;
    float dt_ = 0.0f;
};

}  // namespace sl
