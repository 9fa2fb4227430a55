#pragma once

#include <vector>

#include "platform/core/OperationCall.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSelectable.hpp"

namespace sl {

/// A vertical bar whose handle the player drags: `value` is 1 with the handle at the top and 0 at
/// the bottom; `size` is the handle's share of the bar. Each change calls `onValueChanged` with the
/// value as a float.
class UiScrollbar final : public UiSelectable {
public:
    static constexpr std::string_view kClassName = "Scrollbar";
    static void describe(ClassBuilder<UiScrollbar>& c);

    float value() const { return value_; }
    /// Clamped into [0, 1]; the change event fires only when it changes.
    void setValue(float value);
    float size() const { return size_; }
    /// Clamped into [0, 1].
    void setSize(float size);
    /// Adds a call to `onValueChanged`.
    void addOnValueChanged(OperationCall call) { onValueChanged_.push_back(std::move(call)); }
    /// The handle's box inside the bar's `box`.
    UiBox handleBox(const UiBox& box) const;

    void pointerDown(const UiBox& box, const Vec2& p) override;
    void pointerDrag(const UiBox& box, const Vec2& p) override;
    void draw(const UiBox& box, UiDrawContext& context) override;

protected:
    void awake() override;

private:
    float value_ = 1.0f;
    float size_ = 0.2f;
    std::vector<OperationCall> onValueChanged_;
    Vec4 trackColor_{0.2f, 0.2f, 0.2f, 0.6f};
    Vec4 handleColor_{1.0f};
    float grabOffset_ = 0.0f;  ///< from the handle's top to the pointer that holds it
};

}  // namespace sl
