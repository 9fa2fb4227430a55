/*
 * Follows each finger on the screen and turns it into a stick, a look drag or a held button. A
 * finger gets its role when it goes down and keeps it until it lifts; its moves then feed the
 * shared stick offset or the look sum. addTo passes these to the frame and clears what belongs to
 * one frame, so it should run once per frame, while draw only reads the state.
 */
#include "platform/input/TouchControls.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr int kDiscSize = 64;
constexpr Vec4 kStickBaseColor{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Vec4 kStickKnobColor{1.0f, 1.0f, 1.0f, 0.5f};
constexpr float kKnobRadius = 0.4f;       ///< of the stick radius
constexpr float kPressedBrighten = 1.6f;  ///< alpha factor of a held button

// A white disc whose edge fades over a pixel or two, so scaled quads look round.
Bitmap makeDisc() {
    Bitmap disc;
    disc.width = disc.height = kDiscSize;
    disc.pixels.resize(kDiscSize * kDiscSize * 4);
    const float half = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y)
        for (int x = 0; x < kDiscSize; ++x) {
            // Adding 0.5 measures from the pixel's middle. Pixel (0, 32) lies about 31.504 from
            // the centre, so its alpha is about 0.496, stored as 126.
            const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half);
            const float alpha = std::clamp(half - distance, 0.0f, 1.0f);
            std::uint8_t* p = &disc.pixels[(y * kDiscSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    disc.version = 1;
    return disc;
}

}  // namespace

TouchControls::TouchControls(TouchLayout layout)
    : layout_(std::move(layout)), disc_(makeDisc()), tapped_(layout_.buttons.size(), false) {}

void TouchControls::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) return;
    // A finger still down now loses its entry, so handle drops its later moves and its release,
    // even if the controls are enabled again meanwhile. It has to be lifted and put down anew.
    fingers_.clear();
    stickOffset_ = lookMotion_ = Vec2(0.0f);
    std::fill(tapped_.begin(), tapped_.end(), false);
}

void TouchControls::handle(const PointerEvent& event) {
    if (!event.touch) return;
    if (event.kind == PointerEvent::Kind::Down) {
        fingerDown(event);
        return;
    }
    auto it = fingers_.find(event.id);
    if (it == fingers_.end()) return;
    // A release is applied as a move first, so the last stretch of a look drag still counts.
    fingerMove(it->second, event.position);
    if (event.kind == PointerEvent::Kind::Up) {
        if (it->second.role == Role::Stick) stickOffset_ = Vec2(0.0f);
        fingers_.erase(it);
    }
}

// The tests run in order of priority: UI, buttons, then the screen halves. Ignored fingers are
// stored too, so one that lands on the UI or while the controls are off never becomes a control by
// sliding.
void TouchControls::fingerDown(const PointerEvent& event) {
    Finger finger;
    finger.last = event.position;
    const int button = buttonAt(event.position);
    if (!enabled_ || (uiHit_ && uiHit_(event.position))) {
        finger.role = Role::Ignored;
    } else if (button >= 0) {
        finger.role = Role::Button;
        finger.button = static_cast<std::size_t>(button);
        // Keeps a tap that starts and ends between two addTo calls, which would otherwise leave no
        // finger to find.
        tapped_[finger.button] = true;
    } else if (event.position.x < windowSize_.x / 2.0f) {
        // A second finger on the stick's half does not steal the stick.
        finger.role = hasFingerIn(Role::Stick) ? Role::Ignored : Role::Stick;
        if (finger.role == Role::Stick) {
            stickCentre_ = event.position;
            stickOffset_ = Vec2(0.0f);
        }
    } else {
        finger.role = hasFingerIn(Role::Look) ? Role::Ignored : Role::Look;
    }
    fingers_[event.id] = finger;
}

void TouchControls::fingerMove(Finger& finger, const Vec2& position) {
    if (finger.role == Role::Stick) {
        const float radius = pixels(layout_.stickRadius);
        Vec2 offset = position - stickCentre_;
        const float length = glm::length(offset);
        // Shortens the offset but keeps its direction: with radius 100, (300, 400) has length 500
        // and becomes (60, 80), which stickValue reports as (0.6, -0.8).
        if (length > radius) offset *= radius / length;
        stickOffset_ = offset;
    } else if (finger.role == Role::Look) {
        lookMotion_ += position - finger.last;
    }
    finger.last = position;
}

bool TouchControls::hasFingerIn(Role role) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [role](const auto& entry) { return entry.second.role == role; });
}

// The role is fixed at the press, so a finger that slides off its button still holds it.
bool TouchControls::isButtonHeld(std::size_t button) const {
    if (tapped_[button]) return true;
    return std::any_of(fingers_.begin(), fingers_.end(), [button](const auto& entry) {
        return entry.second.role == Role::Button && entry.second.button == button;
    });
}

// Where buttons overlap, the first in layout order wins.
int TouchControls::buttonAt(const Vec2& position) const {
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
        const TouchButtonLayout& b = layout_.buttons[i];
        if (glm::distance(position, pixels(b.centre)) <= pixels(b.radius)) return static_cast<int>(i);
    }
    return -1;
}

Vec2 TouchControls::stickValue() const {
    const Vec2 value = stickOffset_ / pixels(layout_.stickRadius);
    return {value.x, -value.y};
}

void TouchControls::addTo(DeviceFrame& frame) {
    if (enabled_) {
        const Vec2 stick = stickValue();
        frame.addAxis("Horizontal", stick.x);
        frame.addAxis("Vertical", stick.y);
        // Both directions are divided by the height, so equal drags turn equally. With height 1000
        // and scale 40, a drag of 250 pixels gives 10.
        const Vec2 look = lookMotion_ / windowSize_.y * layout_.lookScale;
        frame.addAxis("Mouse X", look.x);
        frame.addAxis("Mouse Y", -look.y);
        for (std::size_t i = 0; i < layout_.buttons.size(); ++i)
            if (isButtonHeld(i)) frame.hold(layout_.buttons[i].input);
    }
    // The stick offset is kept, since a finger holding still sends no new moves.
    lookMotion_ = Vec2(0.0f);
    std::fill(tapped_.begin(), tapped_.end(), false);
}

void TouchControls::drawDisc(UiDrawList& list, const Vec2& centre, float radius, const Vec4& color) const {
    UiQuad quad;
    quad.min = centre - Vec2(radius);
    quad.max = centre + Vec2(radius);
    quad.color = color;
    // The quad points at this object's bitmap, so the list must not be used after the object is
    // gone.
    quad.texture = &disc_;
    list.quads.push_back(quad);
}

void TouchControls::draw(UiDrawList& list) const {
    if (!visible()) return;
    const bool stickHeld = hasFingerIn(Role::Stick);
    const Vec2 base = stickHeld ? stickCentre_ : pixels(layout_.stickRest);
    const float radius = pixels(layout_.stickRadius);
    drawDisc(list, base, radius, kStickBaseColor);
    drawDisc(list, base + stickOffset_, radius * kKnobRadius, kStickKnobColor);
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
        const TouchButtonLayout& b = layout_.buttons[i];
        Vec4 color = b.color;
        // An alpha of 0.5 becomes 0.8, while 0.7 would reach 1.12 and is capped at 1.
        if (isButtonHeld(i)) color.a = std::min(1.0f, color.a * kPressedBrighten);
        drawDisc(list, pixels(b.centre), pixels(b.radius), color);
    }
}

}  // namespace sl
