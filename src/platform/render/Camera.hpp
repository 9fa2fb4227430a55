#pragma once

#include "platform/data/ClassBuilder.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UiPicture.hpp"

#include <glm/mat4x4.hpp>

namespace sl {

/// Draws the world from its object, looking along the object's forward axis. Cameras draw in
/// rising `depth`; one with `clearDepthOnly` (the weapon camera) keeps the picture below it and
/// clears only depth, so its models show over the world. `cullingMask` picks the layers it draws.
/// One with a `pictureSize` draws into a picture of that many pixels instead, which a RawImage
/// shows (the shop's turning weapon), and only while one does.
class Camera final : public RenderComponent<Camera>, public PictureSource {
public:
    static constexpr std::string_view kClassName = "Camera";
    static void describe(ClassBuilder<Camera>& c);
    static LiveSet<Camera>& listIn(RenderWorld& world) { return world.cameras; }

    /// Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClip() const { return nearClip_; }
    float farClip() const { return farClip_; }
    const Vec4& clearColor() const { return clearColor_; }
    bool clearDepthOnly() const { return clearDepthOnly_; }
    int depth() const { return depth_; }
    /// True when this camera draws objects on `layer` (0 to 31).
    bool seesLayer(int layer) const;

    /// True when it draws into a picture rather than onto the screen.
    bool drawsPicture() const { return pictureSize_.x >= 1.0f && pictureSize_.y >= 1.0f; }
    /// Its picture while it is enabled and draws one, else null.
    const Bitmap* picture() const override;

    /// The projection onto a view `aspect` (width / height) wide.
    glm::mat4 projection(float aspect) const;
    /// The view matrix from the object's world placement.
    glm::mat4 view() const;

private:
    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.1f;
    float farClip_ = 300.0f;
    Vec4 clearColor_{0.53f, 0.72f, 0.9f, 1.0f};
    bool clearDepthOnly_ = false;
    int depth_ = 0;
    int cullingMask_ = -1;
    Vec2 pictureSize_{0.0f};
    // The size the draw list reads; kept in step with the field, which a scenario may change.
    mutable Bitmap picture_;
};

}  // namespace sl
