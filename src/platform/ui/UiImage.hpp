#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// A coloured rectangle on the canvas, drawn up to `fillAmount` of its width.
class UiImage final : public Behaviour {
public:
    static void describe(ClassBuilder<UiImage>& c);

    const Vec4& color() const { return color_; }
    void setColor(const Vec4& color) { color_ = color; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped into [0, 1].
    void setFillAmount(float amount);

private:
    Vec4 color_{1.0f};
    float fillAmount_ = 1.0f;
};

}  // namespace sl
