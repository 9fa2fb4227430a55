#include "platform/render/Camera.hpp"

#include "platform/render/CameraMath.hpp"

namespace sl {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView_);
    c.field("nearClip", &Camera::nearClip_);
    c.field("farClip", &Camera::farClip_);
    c.field("clearColor", &Camera::clearColor_);
    c.field("clearDepthOnly", &Camera::clearDepthOnly_);
    c.field("depth", &Camera::depth_);
    c.field("cullingMask", &Camera::cullingMask_);
}

bool Camera::seesLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(cullingMask_) >> static_cast<unsigned>(layer)) & 1u;
}

glm::mat4 Camera::projection(float aspect) const {
    return perspectiveProjection(fieldOfView_, aspect, nearClip_, farClip_);
}

glm::mat4 Camera::view() const {
    return viewMatrix(gameObject().position(), gameObject().rotation());
}

}  // namespace sl
