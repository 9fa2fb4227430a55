#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// A line or block of text on the canvas.
class UiText final : public Behaviour {
public:
    static void describe(ClassBuilder<UiText>& c);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
    Vec4 color_{1.0f};
    float fontSize_ = 36.0f;
};

}  // namespace sl
