/*
 * Maps horizontal pointer positions and focus steps to a value within a range, and draws the
 * result. Drags and steps both end in setValue, which fits the value and calls the listeners on a
 * change. setRange fits it without calling them, and awake uses that to bring the described fields
 * into order.
 */
#include "platform/ui/UiSlider.hpp"

#include <algorithm>
#include <cmath>

namespace sl {

void UiSlider::describe(ClassBuilder<UiSlider>& c) {
    c.field("value", &UiSlider::value_);
    c.field("minValue", &UiSlider::minValue_);
    c.field("maxValue", &UiSlider::maxValue_);
    c.field("wholeNumbers", &UiSlider::wholeNumbers_);
    c.field("step", &UiSlider::step_);
    c.field<bool>("interactable", &UiSlider::interactable_);
    c.field("onValueChanged", &UiSlider::onValueChanged_);
    c.field("trackColor", &UiSlider::trackColor_);
    c.field("fillColor", &UiSlider::fillColor_);
    c.field("handleColor", &UiSlider::handleColor_);
    c.op("SetValue", &UiSlider::setValue);
}

void UiSlider::awake() {
    setRange(minValue_, maxValue_, wholeNumbers_);
}

void UiSlider::setRange(float minValue, float maxValue, bool wholeNumbers) {
    // Authored values may lie outside the authored range; the slider never shows such a value.
    minValue_ = std::min(minValue, maxValue);
    // Both bounds come from the parameters, which are copies even when awake passes the members,
    // so a range given as 10 to 2 becomes 2 to 10.
    maxValue_ = std::max(minValue, maxValue);
    wholeNumbers_ = wholeNumbers;
    value_ = fitted(value_);
}

float UiSlider::fitted(float value) const {
    const float clamped = std::clamp(value, minValue_, maxValue_);
    // Rounding can leave the range: with 0 to 3.6, a value of 3.6 rounds to 4 and the second clamp
    // brings it back to 3.
    return wholeNumbers_ ? std::clamp(std::round(clamped), std::ceil(minValue_), std::floor(maxValue_)) : clamped;
}

void UiSlider::setValue(float value) {
    const float next = fitted(value);
    if (next == value_) return;
    value_ = next;
    invokeAll(onValueChanged_, value_);
}

float UiSlider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

void UiSlider::pointerDrag(const UiBox& box, const Vec2& p) {
    const float width = box.size().x;
    // In a box 200 wide that starts at x 50, a pointer at 100 gives 0.25; beyond either end it
    // holds that end.
    const float fraction = width > 0.0f ? std::clamp((p.x - box.min.x) / width, 0.0f, 1.0f) : 0.0f;
    setValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

bool UiSlider::step(int direction) {
    if (direction == 0) return false;
    const float size = step_ > 0.0f ? step_ : (maxValue_ - minValue_) / 10.0f;
    setValue(value_ + static_cast<float>(direction) * size);
    // True even when the value already sits at its end, so the focus stays on the slider instead
    // of moving on.
    return true;
}

void UiSlider::draw(const UiBox& box, UiDrawContext& context) {
    // The handle is centred on the value and as wide as the slider is high, so at either end half
    // of it reaches past the box; the focus frame is widened by handleHalf to enclose it.
    const float x = box.min.x + box.size().x * normalizedValue();
    const float handleHalf = box.size().y * 0.5f;
    const Vec4 dim = interactable_ ? Vec4(1.0f) : Vec4(1.0f, 1.0f, 1.0f, 0.5f);
    auto& quads = context.out.quads;
    quads.push_back(colourQuad(box.min, box.max, trackColor_ * dim));
    quads.push_back(colourQuad(box.min, {x, box.max.y}, fillColor_ * dim));
    quads.push_back(colourQuad({x - handleHalf, box.min.y}, {x + handleHalf, box.max.y}, handleColor_ * dim));
    if (!focused()) return;
    // A frame around track and handle, so a keyboard or pad player sees which slider moves.
    const float line = std::max(2.0f, box.size().y * 0.08f);
    const Vec2 outer0{box.min.x - handleHalf - line, box.min.y - line};
    const Vec2 outer1{box.max.x + handleHalf + line, box.max.y + line};
    quads.push_back(colourQuad(outer0, {outer1.x, box.min.y}, handleColor_));
    quads.push_back(colourQuad({outer0.x, box.max.y}, outer1, handleColor_));
    quads.push_back(colourQuad({outer0.x, box.min.y}, {outer0.x + line, box.max.y}, handleColor_));
    quads.push_back(colourQuad({outer1.x - line, box.min.y}, {outer1.x, box.max.y}, handleColor_));
}

}  // namespace sl
