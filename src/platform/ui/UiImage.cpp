#include "platform/ui/UiImage.hpp"

#include <algorithm>

namespace sl {

void UiImage::describe(ClassBuilder<UiImage>& c) {
    c.field("color", &UiImage::color_);
    c.field("fillAmount", &UiImage::fillAmount_);
    c.op("SetFillAmount", &UiImage::setFillAmount);
}

void UiImage::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace sl
