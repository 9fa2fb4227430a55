/*
 * Draws one quad whose alpha is the colour's alpha times a fade that update() moves along in a
 * straight line. fade() records the start, target and clock, and a fade is running for as long as
 * alpha_ differs from fadeTo_.
 */
#include "platform/ui/UiRawImage.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UiPicture.hpp"

namespace sl {

void UiRawImage::describe(ClassBuilder<UiRawImage>& c) {
    c.field("color", &UiRawImage::color_);
    c.field("raycastTarget", &UiRawImage::raycastTarget_);
    c.field("camera", &UiRawImage::camera_);
    c.runtime("fadeAlpha", &UiRawImage::alpha_);
}

void UiRawImage::fade(float alpha, float duration, bool ignoreTimeScale) {
    fadeTo_ = std::clamp(alpha, 0.0f, 1.0f);
    // Starting from the current alpha lets a new fade take over a running one without a jump.
    fadeFrom_ = alpha_;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = std::max(duration, 0.0f);
    fadeUnscaled_ = ignoreTimeScale;
    // Reaching the target here makes update() return before it divides by a zero duration.
    if (fadeDuration_ == 0.0f) alpha_ = fadeTo_;
}

void UiRawImage::update() {
    if (alpha_ == fadeTo_) return;
    const Time& t = time();
    fadeElapsed_ += static_cast<float>(fadeUnscaled_ ? t.unscaledDeltaTime : t.deltaTime);
    const float progress = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
    // The last step takes fadeTo_ itself, since a rounded sum might never equal it and end the
    // fade. From 1 to 0 over 2 seconds, alpha is 0.75 after 0.5.
    alpha_ = progress >= 1.0f ? fadeTo_ : fadeFrom_ + (fadeTo_ - fadeFrom_) * progress;
}

void UiRawImage::draw(const UiBox& box, UiDrawContext& context) {
    UiQuad q = colourQuad(box.min, box.max, color_);
    q.color.a *= alpha_;
    q.texture = texture_.get();
    const PictureSource* source = camera_.get() ? camera_.get()->getComponent<PictureSource>() : nullptr;
    if (const Bitmap* picture = source ? source->picture() : nullptr) {
        q.texture = picture;
        // A camera's picture has its first row at the bottom.
        q.uvMin = {0.0f, 1.0f};
        q.uvMax = {1.0f, 0.0f};
    }
    if (q.color.a > 0.0f) context.out.quads.push_back(q);
}

}  // namespace sl
