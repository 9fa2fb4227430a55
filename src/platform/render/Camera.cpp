/*
 * Registers the camera's settings under their data names and derives from them what drawing needs:
 * the matrices, the layer test and the picture's size. The matrices are computed afresh on each
 * call, so changed settings or a moved object show at once.
 */
#include "platform/render/Camera.hpp"

#include "platform/render/CameraMath.hpp"

#include <algorithm>

namespace sl {
namespace {

// A picture fits a texture on any GL 3.3 machine and stays cheap to shade in software.
constexpr float kLargestPictureSide = 2048.0f;

}  // namespace

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView_);
    c.field("nearClip", &Camera::nearClip_);
    c.field("farClip", &Camera::farClip_);
    c.field("clearColor", &Camera::clearColor_);
    c.field("clearDepthOnly", &Camera::clearDepthOnly_);
    c.field("depth", &Camera::depth_);
    c.field("cullingMask", &Camera::cullingMask_);
    c.field("pictureSize", &Camera::pictureSize_);
}

const Bitmap* Camera::picture() const {
    if (!drawsPicture() || !enabled() || !gameObject().activeInHierarchy()) return nullptr;
    // The cap comes first, then the cast drops the fraction: 2500.7 by 300.9 gives 2048 by 300.
    picture_.width = static_cast<int>(std::min(pictureSize_.x, kLargestPictureSide));
    picture_.height = static_cast<int>(std::min(pictureSize_.y, kLargestPictureSide));
    return &picture_;
}

bool Camera::seesLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    // Bit n stands for layer n: a mask of 5 shows layers 0 and 2, and -1 shows all 32.
    return (static_cast<unsigned>(cullingMask_) >> static_cast<unsigned>(layer)) & 1u;
}

glm::mat4 Camera::projection(float aspect) const {
    return perspectiveProjection(fieldOfView_, aspect, nearClip_, farClip_);
}

glm::mat4 Camera::view() const {
    return viewMatrix(gameObject().position(), gameObject().rotation());
}

}  // namespace sl
