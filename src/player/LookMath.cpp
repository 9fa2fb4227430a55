/*
 * Collects the angle, rotation and cursor helpers shared by the scripts that turn the view. They
 * keep no state of their own: the cursor helper changes the flag its caller passes in, and the
 * frozen-frame test makes it and the look input ignore a paused game.
 */
#include "player/LookMath.hpp"

#include "platform/input/InputName.hpp"

#include <algorithm>

namespace sl {
namespace {

// Shorter vectors than this have no usable direction.
constexpr float kMinDirectionLength = 1e-5f;

}  // namespace

float clampLookAngle(float angle, float min, float max) {
    // One turn is taken off at most: 370 becomes 10, while 800 becomes 440 and is left to the
    // clamp.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) <= kMinDirectionLength) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 z = glm::normalize(forward);
    const Vec3 side = glm::cross(up, z);
    if (glm::length(side) <= kMinDirectionLength) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 x = glm::normalize(side);
    // z and x are unit vectors at right angles, so y needs no normalizing and leans toward `up`.
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Vec3 normalizedOrZero(const Vec3& v) {
    const float length = glm::length(v);
    return length <= kMinDirectionLength ? Vec3(0.0f) : v / length;
}

Quat easeRotation(const Quat& from, const Quat& to, float fraction) {
    return glm::slerp(from, to, std::clamp(fraction, 0.0f, 1.0f));
}

bool frozenFrame(const Time& time) {
    return time.deltaTime == 0.0;
}

void updateCursorRelease(VirtualInput& input, bool& stop, const Time& time) {
    if (frozenFrame(time))
        stop = false;
    else if (input.getButtonDown(inputs::Escape))
        stop = !stop;
    input.setCursorLock(stop ? CursorLock::Confined : CursorLock::Locked);
    input.setCursorVisible(stop);
}

float lookInput(const VirtualInput& input, InputName axis, const Time& time) {
    return frozenFrame(time) ? 0.0f : input.getAxis(axis);
}

}  // namespace sl
