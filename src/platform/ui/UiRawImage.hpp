#pragma once

#include <memory>

#include "platform/core/Ref.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiElement.hpp"

namespace sl {

/// A picture (or plain colour) whose alpha can fade to a target over a time. Overlays such as a
/// pain flash use it, so by default it lets pointers through to the controls beneath. With a
/// `camera` that draws a picture it shows that picture instead, and takes the pointer: a press on
/// it belongs to the world that camera sees.
class UiRawImage final : public UiElement {
public:
    static constexpr std::string_view kClassName = "RawImage";
    static void describe(ClassBuilder<UiRawImage>& c);

    /// Moves the fade alpha (which multiplies the colour's alpha) from where it stands to `alpha`
    /// over `duration` seconds of game time, or of real time with `ignoreTimeScale`; a duration of
    /// 0 or less sets it at once.
    void fade(float alpha, float duration, bool ignoreTimeScale);
    float fadeAlpha() const { return alpha_; }
    void setColor(const Vec4& color) { color_ = color; }
    void setTexture(std::shared_ptr<const Bitmap> texture) { texture_ = std::move(texture); }

    /// The object whose camera picture it shows, or null when it shows none.
    GameObject* pictureCamera() const { return camera_.get(); }

    void draw(const UiBox& box, UiDrawContext& context) override;
    bool blocksPointer() const override { return raycastTarget_ || camera_.get(); }

protected:
    void update() override;

private:
    Vec4 color_{1.0f};
    bool raycastTarget_ = false;
    std::shared_ptr<const Bitmap> texture_;
    ObjectRef camera_;

    float alpha_ = 1.0f;
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fadeUnscaled_ = false;
};

}  // namespace sl
