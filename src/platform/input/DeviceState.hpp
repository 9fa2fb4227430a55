#pragma once

#include <array>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Math.hpp"
#include "platform/input/DeviceInput.hpp"

namespace sl {

/// The raw state of the keyboard, the mouse and every open gamepad, as their events left it.
/// Presses seen since the last `endFrame` count as held until then, so a press and release between
/// two frames is not lost.
class DeviceState {
public:
    /// The source id of the keyboard and mouse; gamepads use their SDL instance id (0 or above).
    static constexpr int kKeyboardMouse = -1;
    static constexpr int kPadAxisCount = 6;  ///< SDL_CONTROLLER_AXIS_MAX

    /// Holds or lets go of `input` on `source`.
    void setHeld(const DeviceInput& input, bool held, int source = kKeyboardMouse);
    /// Sets axis `axis` (an SDL_GameControllerAxis) of gamepad `pad` to `value` in [-1, 1].
    void setPadAxis(int pad, int axis, float value);
    /// Forgets gamepad `pad`: its buttons are let go and its axes return to 0.
    void removePad(int pad);
    /// Lets go of every key and mouse button (the window lost the focus and will not see releases).
    void releaseKeyboardMouse();
    /// Adds `notches` turns of the mouse wheel (positive away from the player, "mouse:wheelup").
    /// Each notch reads as its wheel control held for one frame, with a released frame before the
    /// next, so every notch is one press however many arrive between two frames.
    void addWheelNotches(int notches);
    /// Adds relative mouse motion, in pixels.
    void addMouseMotion(const Vec2& pixels) { mouseMotion_ += pixels; }

    /// True when `input` (a key, mouse button or gamepad button) is held on any source or was
    /// pressed since the last `endFrame`; for a wheel control, while one of its notches shows.
    bool isHeld(const DeviceInput& input) const;
    /// Axis `axis` over every gamepad: the value farthest from 0.
    float padAxis(int axis) const;
    /// The mouse motion since the last `endFrame`.
    const Vec2& mouseMotion() const { return mouseMotion_; }

    /// Starts a new frame: forgets presses already released and the mouse motion, and moves each
    /// wheel direction on to its next notch.
    void endFrame();

private:
    /// The notches of one wheel direction still to show as presses.
    struct WheelNotches {
        int pending = 0;
        bool shown = false;    ///< a notch reads as held this frame
        bool resting = false;  ///< the frame after a notch, released so the next is a new press
        void add(int notches);
        void advance();
    };

    std::set<std::pair<int, DeviceInput>> held_;
    std::set<DeviceInput> pressedThisFrame_;
    std::map<int, std::array<float, kPadAxisCount>> padAxes_;
    Vec2 mouseMotion_{0.0f};
    WheelNotches wheelUp_;
    WheelNotches wheelDown_;
};

}  // namespace sl
