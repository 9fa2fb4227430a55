#pragma once

#include <vector>

#include "platform/core/OperationCall.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSelectable.hpp"

namespace sl {

/// A value between `minValue` and `maxValue` that the player drags left (minimum) to right
/// (maximum), or moves by `step` with Left and Right while it has the focus (0: a tenth of the
/// range); each change calls the operations of `onValueChanged` with the new value as a float.
/// It draws its track, the filled part and a handle, and a frame while it has the focus.
class UiSlider final : public UiSelectable {
public:
    static constexpr std::string_view kClassName = "Slider";
    static void describe(ClassBuilder<UiSlider>& c);

    float value() const { return value_; }
    /// Sets the value (clamped into the range, rounded with `wholeNumbers`); the change event fires
    /// only when it changes.
    void setValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Where the value lies in the range, 0 at the minimum and 1 at the maximum.
    float normalizedValue() const;
    /// Adds a call to `onValueChanged`.
    void addOnValueChanged(OperationCall call) { onValueChanged_.push_back(std::move(call)); }
    /// Sets the range and whether the value keeps to whole numbers; the value is fitted in silently.
    void setRange(float minValue, float maxValue, bool wholeNumbers);

    void pointerDown(const UiBox& box, const Vec2& p) override { pointerDrag(box, p); }
    void pointerDrag(const UiBox& box, const Vec2& p) override;
    bool navigable() const override { return true; }
    bool step(int direction) override;
    void draw(const UiBox& box, UiDrawContext& context) override;

protected:
    void awake() override;

private:
    float fitted(float value) const;

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float step_ = 0.0f;
    std::vector<OperationCall> onValueChanged_;
    Vec4 trackColor_{0.2f, 0.2f, 0.2f, 0.8f};
    Vec4 fillColor_{0.9f, 0.6f, 0.1f, 1.0f};
    Vec4 handleColor_{1.0f};
};

}  // namespace sl
