#pragma once

#include <string>

#include "platform/core/Math.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiElement.hpp"

namespace sl {

/// A line or block of text on the canvas, `fontSize` reference pixels tall, aligned in its box and
/// wrapped between words. Labels let pointers through unless `raycastTarget` is set.
class UiText final : public UiElement {
public:
    static constexpr std::string_view kClassName = "Text";
    static void describe(ClassBuilder<UiText>& c);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    void setColor(const Vec4& color) { color_ = color; }
    void setFontSize(float size) { fontSize_ = size; }
    void setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    void setBold(bool bold) { bold_ = bold; }

    void draw(const UiBox& box, UiDrawContext& context) override;
    bool blocksPointer() const override { return raycastTarget_; }

private:
    std::string text_;
    Vec4 color_{1.0f};
    float fontSize_ = 36.0f;
    HorizontalAlignment horizontalAlignment_ = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Top;
    bool wrap_ = true;
    bool bold_ = false;
    bool raycastTarget_ = false;
};

}  // namespace sl
