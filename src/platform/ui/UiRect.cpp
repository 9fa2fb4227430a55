/*
 * Works out an object's box from its parent's box, its anchors and its pivot, with setAnchors()
 * keeping the anchors ordered and within the parent.
 */
#include "platform/ui/UiRect.hpp"

#include <algorithm>

namespace sl {

void UiRect::describe(ClassBuilder<UiRect>& c) {
    c.field("anchorMin", &UiRect::anchorMin_);
    c.field("anchorMax", &UiRect::anchorMax_);
    c.field("pivot", &UiRect::pivot_);
    c.field("position", &UiRect::position_);
    c.field("size", &UiRect::size_);
}

void UiRect::awake() {
    setAnchors(anchorMin_, anchorMax_);
}

void UiRect::setAnchors(const Vec2& anchorMin, const Vec2& anchorMax) {
    // Anchors outside the parent or crossed over would fold the box inside out.
    anchorMin_ = glm::clamp(glm::min(anchorMin, anchorMax), Vec2(0.0f), Vec2(1.0f));
    anchorMax_ = glm::clamp(glm::max(anchorMin, anchorMax), Vec2(0.0f), Vec2(1.0f));
}

UiBox UiRect::place(const UiBox& parent, float scale) const {
    const UiBox region{parent.at(anchorMin_), parent.at(anchorMax_)};
    // A negative size insets a stretched box: -100 at scale 1 in a parent 1000 wide leaves 900.
    const Vec2 size = glm::max(region.size() + size_ * scale, Vec2(0.0f));
    const Vec2 pivotPoint = region.at(pivot_) + position_ * scale;
    // With both anchors and the pivot at 0.5, a parent 1000 wide, size 200, position 10 and scale
    // 2, the pivot lands at 520 and the box runs from 320 to 720.
    const Vec2 min = pivotPoint - size * pivot_;
    return {min, min + size};
}

}  // namespace sl
