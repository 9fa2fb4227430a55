#include "platform/render/CameraMath.hpp"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

namespace sl {

glm::mat4 perspectiveProjection(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    // Degenerate values from data or a minimised window would give NaNs: keep them in range.
    const float fov = std::clamp(fieldOfViewDegrees, 1.0f, 179.0f);
    const float near = std::max(nearClip, 1e-4f);
    const float far = std::max(farClip, near * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), near, far);
}

glm::mat4 viewMatrix(const Vec3& position, const Quat& rotation) {
    return glm::lookAtLH(position, position + rotation * kForward, rotation * kUp);
}

bool boxMayBeSeen(const glm::mat4& viewProjection, const Vec3& low, const Vec3& high) {
    // Clip space: a point is in view when -w <= x, y, z <= w. The box is out when all eight corners
    // are past the same one of those six planes.
    std::array<int, 6> outside{};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 p = viewProjection * Vec4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                             corner & 4 ? high.z : low.z, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            outside[static_cast<std::size_t>(2 * axis)] += p[axis] < -p.w ? 1 : 0;
            outside[static_cast<std::size_t>(2 * axis + 1)] += p[axis] > p.w ? 1 : 0;
        }
    }
    return std::none_of(outside.begin(), outside.end(), [](int n) { return n == 8; });
}

float distanceToBox(const Vec3& point, const Vec3& low, const Vec3& high) {
    return glm::distance(point, glm::clamp(point, low, high));
}

std::pair<Vec3, Vec3> placedBox(const glm::mat4& model, const Vec3& low, const Vec3& high) {
    Vec3 placedLow(std::numeric_limits<float>::infinity());
    Vec3 placedHigh(-std::numeric_limits<float>::infinity());
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p =
            model * Vec4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z, 1.0f);
        placedLow = glm::min(placedLow, p);
        placedHigh = glm::max(placedHigh, p);
    }
    return {placedLow, placedHigh};
}

std::optional<float> ViewVolume::distanceIfSeen(const Vec3& low, const Vec3& high) const {
    const float distance = distanceToBox(eye, low, high);
    if (distance >= farthest || !boxMayBeSeen(viewProjection, low, high)) return std::nullopt;
    return distance;
}

}  // namespace sl
