#include "platform/core/Math.hpp"

#include <cmath>

namespace sl {

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

Vec3 eulerFromQuat(const Quat& q) {
    const Vec3 f = q * kForward;
    const Vec3 right = q * kRight;
    const Vec3 up = q * kUp;
    const float pitch = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
    float yaw;
    float roll;
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so fold all into yaw.
        yaw = std::atan2(-right.z, right.x);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

}  // namespace sl
