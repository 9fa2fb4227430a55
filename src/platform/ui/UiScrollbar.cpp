/*
 * Turns pointer positions on a vertical bar into a value from 0 to 1 and draws the bar with its
 * handle. A press stores where the handle was taken and then runs the drag code, which inverts the
 * placement done by handleBox. The dragged value goes through setValue, which clamps it and calls
 * the listeners on a change.
 */
#include "platform/ui/UiScrollbar.hpp"

#include <algorithm>

namespace sl {

void UiScrollbar::describe(ClassBuilder<UiScrollbar>& c) {
    c.field("value", &UiScrollbar::value_);
    c.field("size", &UiScrollbar::size_);
    c.field<bool>("interactable", &UiScrollbar::interactable_);
    c.field("onValueChanged", &UiScrollbar::onValueChanged_);
    c.field("trackColor", &UiScrollbar::trackColor_);
    c.field("handleColor", &UiScrollbar::handleColor_);
    c.op("SetValue", &UiScrollbar::setValue);
    c.op("SetSize", &UiScrollbar::setSize);
}

void UiScrollbar::awake() {
    value_ = std::clamp(value_, 0.0f, 1.0f);
    setSize(size_);
}

void UiScrollbar::setValue(float value) {
    const float next = std::clamp(value, 0.0f, 1.0f);
    if (next == value_) return;
    value_ = next;
    invokeAll(onValueChanged_, value_);
}

void UiScrollbar::setSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
}

// With a bar from y 0 to 100, size 0.2 and value 0.75, the handle is 20 high and its top lies at
// 0.25 * 80 = 20.
UiBox UiScrollbar::handleBox(const UiBox& box) const {
    const float height = box.size().y * size_;
    const float top = box.min.y + (1.0f - value_) * (box.size().y - height);
    return {{box.min.x, top}, {box.max.x, top + height}};
}

void UiScrollbar::pointerDown(const UiBox& box, const Vec2& p) {
    const UiBox handle = handleBox(box);
    // Grabbing the handle keeps it under the finger where it was taken; a press elsewhere on the
    // bar brings the handle's middle to the finger.
    grabOffset_ = handle.contains(p) ? p.y - handle.min.y : handle.size().y * 0.5f;
    pointerDrag(box, p);
}

void UiScrollbar::pointerDrag(const UiBox& box, const Vec2& p) {
    const float travel = box.size().y * (1.0f - size_);
    // At size 1 the handle fills the bar and has no room to move; the value stays, and the
    // division below never meets zero.
    if (travel <= 0.0f) return;
    const float top = p.y - grabOffset_;
    setValue(1.0f - (top - box.min.y) / travel);
}

void UiScrollbar::draw(const UiBox& box, UiDrawContext& context) {
    const UiBox handle = handleBox(box);
    context.out.quads.push_back(colourQuad(box.min, box.max, trackColor_));
    context.out.quads.push_back(colourQuad(handle.min, handle.max, handleColor_));
}

}  // namespace sl
