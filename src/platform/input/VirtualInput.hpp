#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.hpp"
#include "platform/input/DeviceFrame.hpp"
#include "platform/input/InputName.hpp"

namespace sl {

/// How the mouse cursor is held: free, kept inside the window, or hidden and fixed with only its
/// motion reported.
enum class CursorLock { None, Confined, Locked };

/// Named virtual buttons and axes ("Fire1", "Horizontal", ...) as the game reads them. Two layers
/// feed them: the scripted layer (`setButton`, `setAxis`: scenarios and tests), whose values hold
/// until changed, and the device layer (`setDeviceFrame`), which the input system replaces every
/// frame. A button is held when either layer holds it; an axis reads the value farthest from 0 of
/// the scripted value, the device value and 1 when a button of the same name is held (so a held
/// "Fire1" reads as axis "Fire1" = 1). On a tie the scripted value wins. `beginFrame` turns the
/// raw state into this frame's presses and releases.
class VirtualInput {
public:
    /// Holds or lets go of button `name` in the scripted layer from now on.
    void setButton(InputName input, bool held);
    /// Sets axis `name` of the scripted layer to `value`, clamped into [-1, 1] unless it is a
    /// pointer-delta axis ("Mouse X", "Mouse Y").
    void setAxis(InputName input, float value);
    /// Moves the pointer to `position` (window pixels).
    void setPointer(const Vec2& position) { pointer_ = position; }
    /// Replaces the device layer with what the devices report for the coming frame; axes are
    /// clamped as in `setAxis`, and a pointer in `frame` moves the pointer.
    void setDeviceFrame(DeviceFrame frame);

    /// Samples the raw state for the frame that starts.
    void beginFrame();

    /// True while the button is held (this frame's sample); false for a button never held.
    bool getButton(InputName input) const;
    /// True in the first frame the button is held.
    bool getButtonDown(InputName input) const;
    /// True in the first frame the button is no longer held.
    bool getButtonUp(InputName input) const;
    /// The axis value; 0 for an axis never set.
    float getAxis(InputName input) const;
    /// The pointer position in window pixels: the mouse, or the finger that moved last.
    const Vec2& pointer() const { return pointer_; }

    /// Asks for cursor lock `lock`; the input system applies it to the window before the next frame.
    void setCursorLock(CursorLock lock) { cursorLock_ = lock; }
    /// The lock last asked for.
    CursorLock cursorLock() const { return cursorLock_; }
    /// Asks for the cursor to be shown or hidden (a locked cursor is always hidden).
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    /// The visibility last asked for.
    bool cursorVisible() const { return cursorVisible_; }

private:
    struct ButtonState {
        bool scripted = false;
        bool held = false;
        bool down = false;
        bool up = false;
        bool pressedSinceLastFrame = false;  ///< a scripted press and release inside one frame still counts
    };
    ButtonState& buttonEntry(std::string_view name);
    const ButtonState* button(std::string_view name) const;

    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> scriptedAxes_;
    DeviceFrame device_;
    Vec2 pointer_{0.0f};
    CursorLock cursorLock_ = CursorLock::None;
    bool cursorVisible_ = true;
};

}  // namespace sl
