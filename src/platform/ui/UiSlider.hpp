#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/OperationCall.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// A value between `minValue` and `maxValue` that the player drags; each change calls the
/// operations of `onValueChanged` with the new value.
class UiSlider final : public Behaviour {
public:
    static void describe(ClassBuilder<UiSlider>& c);

    float value() const { return value_; }
    /// Sets the value (clamped into the range); the change event fires only when it changes.
    void setValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }

protected:
    void awake() override;

private:
    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    std::vector<OperationCall> onValueChanged_;
};

}  // namespace sl
