#include "platform/ui/UiCanvas.hpp"

#include <algorithm>
#include <cmath>

namespace sl {

void UiCanvas::describe(ClassBuilder<UiCanvas>& c) {
    c.field("referenceResolution", &UiCanvas::referenceResolution_);
    c.field("screenMatchMode", &UiCanvas::screenMatchMode_);
    c.field("matchWidthOrHeight", &UiCanvas::matchWidthOrHeight_);
    c.field("useSafeArea", &UiCanvas::useSafeArea_);
}

void UiCanvas::awake() {
    // A zero or negative reference would divide by zero below; fall back to the house resolution.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) referenceResolution_ = {1920.0f, 1080.0f};
    matchWidthOrHeight_ = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
}

float UiCanvas::scaleFor(const Vec2& windowPixels) const {
    if (windowPixels.x <= 0.0f || windowPixels.y <= 0.0f) return 1.0f;
    const Vec2 ratio = windowPixels / referenceResolution_;
    if (screenMatchMode_ == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
    // Blending in log space treats doubling the width and halving the height alike.
    const float widthLog = std::log2(ratio.x);
    const float heightLog = std::log2(ratio.y);
    return std::exp2(widthLog + (heightLog - widthLog) * matchWidthOrHeight_);
}

UiBox UiCanvas::rootBox(const Vec2& windowPixels, const Vec4& safeMargins) const {
    UiBox box{Vec2(0.0f), windowPixels};
    if (!useSafeArea_) return box;
    box.min += Vec2(safeMargins.x, safeMargins.y);
    box.max -= Vec2(safeMargins.z, safeMargins.w);
    box.max = glm::max(box.max, box.min);
    return box;
}

}  // namespace sl
