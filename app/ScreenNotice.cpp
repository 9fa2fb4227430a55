/*
 * Holds one message and its deadline on the steady clock. `show` only stores them. `draw` checks
 * the clock on each call and appends a dark box with the text centred in it, so an expired message
 * needs no clearing.
 */
#include "ScreenNotice.hpp"

#include <algorithm>

namespace sl {
namespace {

// Sizes as fractions of the picture's height, so the line reads alike in every window.
constexpr float kTextHeight = 0.032f;
constexpr float kBottomGap = 0.04f;
constexpr float kPadding = 0.5f;  // of the text height, around the text
const Vec4 kBackground{0.0f, 0.0f, 0.0f, 0.65f};

}  // namespace

void ScreenNotice::show(std::string text, double seconds) {
    text_ = std::move(text);
    until_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void ScreenNotice::draw(UiDrawList& out, Vec2 size) {
    if (text_.empty() || Clock::now() >= until_) return;
    const FontAtlas* font = fonts_.face(false);
    if (!font) return;
    // A picture 1080 pixels high gets text of 34.56 pixels; below a height of 375 the floor of 12
    // applies.
    const float pixelSize = std::max(12.0f, size.y * kTextHeight);
    const float padding = pixelSize * kPadding;
    // Capped at the picture's width, so a long message cannot push the left edge below zero.
    const float width = std::min(TextLayout::width(text_, *font, pixelSize) + 2.0f * padding, size.x);
    const Vec2 min{(size.x - width) * 0.5f, size.y * (1.0f - kBottomGap) - pixelSize - 2.0f * padding};
    const UiBox box{min, min + Vec2(width, pixelSize + 2.0f * padding)};
    out.quads.push_back(UiQuad{.min = box.min, .max = box.max, .color = kBackground});
    const TextStyle style{pixelSize, Vec4(1.0f), HorizontalAlignment::Center, VerticalAlignment::Middle, false};
    layout_.append(text_, *font, style, box, out.quads);
}

}  // namespace sl
