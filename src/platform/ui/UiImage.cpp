/*
 * Turns an image's colour, picture and fill into quads on the frame's draw list. A full picture
 * with a slice border becomes nine quads through appendSliced(); other images become one quad,
 * which is cropped for a straight fill or given a generated mask for a radial one. The mask lives
 * in the image and is kept between frames, so radialMask() does its per-pixel work again only when
 * its inputs change.
 */
#include "platform/ui/UiImage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

namespace sl {

namespace {

constexpr int kPlainMaskSize = 64;
// A sliced picture's border, in reference pixels per picture pixel.
constexpr float kSliceScale = 2.0f;
// Caps each side of a radial mask, which is filled pixel by pixel on the CPU: at most 256 * 256 *
// 4 = 262144 bytes.
constexpr int kLargestMask = 256;

/// The share of a full clockwise turn from twelve o'clock to the point (dx, dy), y downwards.
float turnFromTop(float dx, float dy) {
    const float angle = std::atan2(dx, -dy);  // 0 at the top, growing clockwise on screen
    // atan2 is negative on the left half, so a full turn is added there: nine o'clock gives -pi/2,
    // becomes 3pi/2 and returns 0.75.
    return (angle < 0.0f ? angle + 2.0f * std::numbers::pi_v<float> : angle) / (2.0f * std::numbers::pi_v<float>);
}

}  // namespace

void appendSliced(const UiBox& box, const Bitmap& source, const Vec4& color, UiDrawContext& context) {
    const float border = static_cast<float>(source.sliceBorder);
    // Half the box is the limit, so opposite corners meet but never overlap. A border of 16 at
    // scale 1.5 asks for 48 window pixels, but a box 60 high allows 30, which leaves the middle
    // row with no height.
    const float edge = std::min({border * kSliceScale * context.scale, box.size().x * 0.5f, box.size().y * 0.5f});
    const float u = border / static_cast<float>(std::max(source.width, 1));
    const float v = border / static_cast<float>(std::max(source.height, 1));
    const float xs[] = {box.min.x, box.min.x + edge, box.max.x - edge, box.max.x};
    const float ys[] = {box.min.y, box.min.y + edge, box.max.y - edge, box.max.y};
    const float us[] = {0.0f, u, 1.0f - u, 1.0f};
    const float vs[] = {0.0f, v, 1.0f - v, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            UiQuad q = colourQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, color);
            q.texture = &source;
            q.uvMin = {us[column], vs[row]};
            q.uvMax = {us[column + 1], vs[row + 1]};
            context.out.quads.push_back(q);
        }
}

void UiImage::describe(ClassBuilder<UiImage>& c) {
    c.field("color", &UiImage::color_);
    c.field("fillAmount", &UiImage::fillAmount_);
    c.field("fillMethod", &UiImage::fillMethod_);
    c.field("sprite", &UiImage::sprite_);
    c.field("raycastTarget", &UiImage::raycastTarget_);
    c.op("SetFillAmount", &UiImage::setFillAmount);
    c.op("SetSprite", &UiImage::setSprite);
}

void UiImage::awake() {
    // The field is bound straight to the member, so its value is clamped here before the first
    // draw relies on the range.
    setFillAmount(fillAmount_);
}

void UiImage::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::draw(const UiBox& box, UiDrawContext& context) {
    if (fillAmount_ <= 0.0f) return;
    const Bitmap* source = picture_ ? picture_.get() : (sprite_.empty() ? nullptr : context.sprites.find(sprite_));
    // Slicing applies only to a full image; a partial fill goes on to the single quad below, where
    // box and texture can be cut together.
    if (source && source->sliceBorder > 0 && fillAmount_ >= 1.0f) {
        appendSliced(box, *source, color_ * tint_, context);
        return;
    }
    UiQuad q = colourQuad(box.min, box.max, color_ * tint_);
    q.texture = source;
    // An image turned about the screen's normal (a hit-direction arc) is drawn turned about its
    // middle.
    q.rotationDegrees = glm::degrees(glm::eulerAngles(gameObject().localRotation()).z);
    // Taken from the whole box, so a partly filled image turns about the same point as a full one.
    q.pivot = box.center();
    if (fillAmount_ < 1.0f) {
        switch (fillMethod_) {
            case FillMethod::Horizontal:
                // Box and texture are cut by the same share, which crops the picture instead of
                // squeezing it: 0.25 of a box 200 wide draws 50 pixels showing u from 0 to 0.25.
                q.max.x = box.min.x + box.size().x * fillAmount_;
                q.uvMax.x = fillAmount_;
                break;
            case FillMethod::Vertical:
                // With y downwards, filling from the bottom moves the top edge: 0.3 of a box 100
                // high starts 70 down, at v = 0.7.
                q.min.y = box.max.y - box.size().y * fillAmount_;
                q.uvMin.y = 1.0f - fillAmount_;
                break;
            case FillMethod::Radial: q.texture = radialMask(source); break;
        }
    }
    context.out.quads.push_back(q);
}

const Bitmap* UiImage::radialMask(const Bitmap* source) {
    const std::uint64_t sourceVersion = source ? source->version : 0;
    // Colour and tint are no part of this test because they are applied on the quad, so a tint
    // change does not rebuild the mask.
    if (maskFill_ == fillAmount_ && maskSource_ == source && maskSourceVersion_ == sourceVersion) return &mask_;
    const bool hasSource = source && source->width > 0 && source->height > 0 &&
                           source->pixels.size() >= static_cast<std::size_t>(source->width * source->height * 4);
    const int width = hasSource ? std::min(source->width, kLargestMask) : kPlainMaskSize;
    const int height = hasSource ? std::min(source->height, kLargestMask) : kPlainMaskSize;
    mask_.width = width;
    mask_.height = height;
    // Clearing to zero wipes the previous sweep and leaves the pixels skipped below transparent.
    mask_.pixels.assign(static_cast<std::size_t>(width * height * 4), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixel centres are measured as shares of the width and height, so on a picture of any
            // proportions an eighth of a turn ends at the top-right corner.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.5f;
            if (turnFromTop(dx, dy) > fillAmount_) continue;
            const std::size_t to = static_cast<std::size_t>((y * width + x) * 4);
            if (!hasSource) {
                std::fill_n(mask_.pixels.begin() + static_cast<std::ptrdiff_t>(to), 4, std::uint8_t{255});
                continue;
            }
            // Nearest sample: a large picture is shrunk to the mask's size.
            const int sx = x * source->width / width;
            // Row 10 of a 256-high mask reads row 20 of a 512-high picture.
            const int sy = y * source->height / height;
            const std::size_t from = static_cast<std::size_t>((sy * source->width + sx) * 4);
            std::copy_n(source->pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        mask_.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    // The mask keeps its address between rebuilds, so the version is what tells a renderer that
    // the pixels differ.
    ++mask_.version;
    maskFill_ = fillAmount_;
    maskSource_ = source;
    maskSourceVersion_ = sourceVersion;
    return &mask_;
}

}  // namespace sl
