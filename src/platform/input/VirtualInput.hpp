#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.hpp"

namespace sl {

/// Named virtual buttons and axes ("Fire1", "Horizontal", ...) as the game reads them. Devices and
/// scripts write the raw state; `beginFrame` turns it into this frame's presses and releases.
class VirtualInput {
public:
    /// Holds or lets go of button `name` from now on.
    void setButton(std::string_view name, bool held);
    /// Sets axis `name` to `value`, clamped into [-1, 1] unless it is a pointer-delta axis.
    void setAxis(std::string_view name, float value);
    void setPointer(const Vec2& position) { pointer_ = position; }

    /// Samples the raw state for the frame that starts.
    void beginFrame();

    bool getButton(std::string_view name) const;
    /// True in the first frame the button is held.
    bool getButtonDown(std::string_view name) const;
    /// True in the first frame the button is no longer held.
    bool getButtonUp(std::string_view name) const;
    /// The axis value; 0 for an axis never set.
    float getAxis(std::string_view name) const;
    const Vec2& pointer() const { return pointer_; }

private:
    struct ButtonState {
        bool raw = false;
        bool held = false;
        bool down = false;
        bool up = false;
        bool pressedSinceLastFrame = false;  ///< a press and release inside one frame still counts
    };
    const ButtonState* button(std::string_view name) const;

    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    Vec2 pointer_{0.0f};
};

}  // namespace sl
