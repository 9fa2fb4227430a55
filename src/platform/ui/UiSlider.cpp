#include "platform/ui/UiSlider.hpp"

#include <algorithm>

namespace sl {

void UiSlider::describe(ClassBuilder<UiSlider>& c) {
    c.field("value", &UiSlider::value_);
    c.field("minValue", &UiSlider::minValue_);
    c.field("maxValue", &UiSlider::maxValue_);
    c.field("onValueChanged", &UiSlider::onValueChanged_);
    c.op("SetValue", &UiSlider::setValue);
}

void UiSlider::awake() {
    // Authored values may lie outside the authored range; the slider never shows such a value.
    if (maxValue_ < minValue_) std::swap(minValue_, maxValue_);
    value_ = std::clamp(value_, minValue_, maxValue_);
}

void UiSlider::setValue(float value) {
    const float clamped = std::clamp(value, minValue_, maxValue_);
    if (clamped == value_) return;
    value_ = clamped;
    for (const OperationCall& call : onValueChanged_)
        call.invoke(engine(), value_);
}

}  // namespace sl
