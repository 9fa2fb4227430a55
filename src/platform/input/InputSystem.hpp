#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/ControlCapture.hpp"
#include "platform/input/CursorControl.hpp"
#include "platform/input/DeviceState.hpp"
#include "platform/input/InputMap.hpp"
#include "platform/input/InputMapping.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/input/TouchControls.hpp"
#include "platform/input/VirtualInput.hpp"

namespace sl {

/// The kind of device the player touched last.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

/// The input layer of a windowed run, owned by the program: turns SDL events into the virtual
/// names of `VirtualInput` through the input map, queues pointer, navigation and text events for
/// the UI, runs the touch controls and applies the cursor lock the game asks for. Headless runs
/// have none; scripts then write `VirtualInput` alone.
class InputSystem {
public:
    /// Starts with `map` (already carrying the player's bindings) and no window.
    explicit InputSystem(InputMap map);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    /// Closes the gamepads it opened.
    ~InputSystem();

    /// The window whose cursor is locked and whose size scales touch positions; null for none.
    void attachWindow(SDL_Window* window);
    /// The window size in pixels (also followed from window events).
    void setWindowSize(const Vec2& size);

    /// Takes one SDL event; events of no interest are ignored.
    void handleEvent(const SDL_Event& event);
    /// Called once before each engine step: applies the cursor state `input` asks for and hands
    /// `input` this frame's device values for a frame of `frameSeconds`; mouse motion then starts
    /// again from 0. The mouse and the sticks turn the look axes only when they moved with the
    /// cursor captured (locked); touch look always counts.
    void beginFrame(VirtualInput& input, double frameSeconds);

    /// The pointer events since the last call, oldest first, for the UI.
    std::vector<PointerEvent> takePointerEvents();
    /// The navigation steps since the last call, oldest first, for the UI.
    std::vector<UiNavigation> takeNavigation();
    /// The text typed since the last call, UTF-8; each backspace press is a '\b'.
    std::string takeText();

    /// The device the player used last; the touch controls show only while it is touch.
    InputDevice lastDevice() const { return lastDevice_; }
    /// The on-screen controls (the game enables them in play, the program gives them the UI test).
    TouchControls& touchControls() { return touch_; }
    /// The map in use; rebinding changes it in place.
    InputMap& map() { return map_; }
    /// The player's look settings, in force from the next frame.
    void setLookTuning(const LookTuning& look) { look_ = look; }

    /// Arms the capture of the next control the player presses, for rebinding: that press (a key,
    /// mouse button, gamepad button or trigger) reaches neither the game nor the UI; Escape cancels.
    void captureNextControl() { capture_.arm(); }
    /// Disarms the capture without taking a control.
    void cancelCapture() { capture_.cancel(); }
    /// True while the capture waits for a press.
    bool capturing() const { return capture_.armed(); }
    /// The control captured since `captureNextControl`, once; empty while waiting or after a cancel.
    std::optional<DeviceInput> takeCaptured() { return capture_.take(); }

private:
    void handleKey(const SDL_KeyboardEvent& key);
    void handleMouseMotion(const SDL_MouseMotionEvent& motion);
    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void handleMouseWheel(const SDL_MouseWheelEvent& wheel);
    void handlePadAxis(const SDL_ControllerAxisEvent& axis);
    void handlePadButton(const SDL_ControllerButtonEvent& button);
    void handlePadAdded(int deviceIndex);
    void handlePadRemoved(SDL_JoystickID pad);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    void handleWindow(const SDL_WindowEvent& window);
    bool captured(const DeviceInput& control, bool down, bool repeat = false);
    bool capturedTrigger(int axis, float value);
    void navigate(const DeviceInput& control);
    void pointerEvent(PointerEvent::Kind kind, std::int64_t id, const Vec2& position, bool touch);
    void use(InputDevice device);

    InputMap map_;
    LookTuning look_;
    DeviceState devices_;
    TouchControls touch_;
    CursorControl cursor_;
    ControlCapture capture_;
    Vec2 windowSize_{1.0f};
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    bool padsOn_ = false;
    std::optional<Vec2> pointerMovedTo_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<UiNavigation> navigation_;
    std::string text_;
};

}  // namespace sl
