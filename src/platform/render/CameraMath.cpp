#include "platform/render/CameraMath.hpp"

#include <algorithm>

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

}  // namespace sl
