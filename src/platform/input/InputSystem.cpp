#include "platform/input/InputSystem.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/input/InputMapping.hpp"

namespace sl {
namespace {

// A resting stick drifts a little; only a real push means the player picked up the gamepad.
constexpr float kGamepadWakeThreshold = 0.5f;

float normalisedPadAxis(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

template <class T>
std::vector<T> takeAll(std::vector<T>& queue) {
    return std::exchange(queue, {});
}

}  // namespace

InputSystem::InputSystem(InputMap map) : map_(std::move(map)), touch_(map_.touch) {
    touch_.setTouchInUse(false);
    // Gamepads plugged in now or later arrive as device-added events once this is on.
    padsOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsOn_) Log::warning(std::string("Input: gamepads are unavailable: ") + SDL_GetError());
}

InputSystem::~InputSystem() {
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (padsOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::attachWindow(SDL_Window* window) {
    cursor_.attachWindow(window);
    if (!window) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    setWindowSize(Vec2(width, height));
}

void InputSystem::setWindowSize(const Vec2& size) {
    windowSize_ = glm::max(size, Vec2(1.0f));
    touch_.setWindowSize(windowSize_);
}

void InputSystem::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_MOUSEMOTION: handleMouseMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: handleMouseButton(event.button); break;
        case SDL_MOUSEWHEEL: handleMouseWheel(event.wheel); break;
        case SDL_CONTROLLERAXISMOTION: handlePadAxis(event.caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handlePadButton(event.cbutton); break;
        case SDL_CONTROLLERDEVICEADDED: handlePadAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: handlePadRemoved(event.cdevice.which); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger); break;
        case SDL_TEXTINPUT: text_ += event.text.text; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        default: break;
    }
}

// A press the capture keeps is its own up to the release, repeats included.
bool InputSystem::captured(const DeviceInput& control, bool down, bool repeat) {
    if (!down) return capture_.takeRelease(control);
    return repeat ? capture_.swallows(control) : capture_.takePress(control);
}

// A trigger is pressed when it crosses the press point; while the capture keeps it the device
// state is left below that point, so the game never sees it pulled.
bool InputSystem::capturedTrigger(int axis, float value) {
    if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return false;
    const DeviceInput trigger{DeviceInput::Kind::PadTrigger, axis};
    const float pressPoint = map_.triggerPressPoint;
    if (value < pressPoint) {
        capture_.takeRelease(trigger);
        return false;
    }
    return devices_.padAxis(axis) < pressPoint && capture_.takePress(trigger);
}

void InputSystem::handleKey(const SDL_KeyboardEvent& key) {
    const bool down = key.state == SDL_PRESSED;
    const DeviceInput control{DeviceInput::Kind::Key, key.keysym.scancode};
    if (captured(control, down, key.repeat != 0)) return;
    // Holding backspace deletes on, so its repeats count; other repeats change nothing.
    if (down && key.keysym.scancode == SDL_SCANCODE_BACKSPACE) text_ += '\b';
    if (key.repeat) return;
    devices_.setHeld(control, down);
    use(InputDevice::KeyboardMouse);
    if (down) navigate(control);
}

void InputSystem::handleMouseMotion(const SDL_MouseMotionEvent& motion) {
    // Touch screens also send mouse events made from the fingers; the finger events count instead.
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    devices_.addMouseMotion(Vec2(motion.xrel, motion.yrel));
    use(InputDevice::KeyboardMouse);
    pointerEvent(PointerEvent::Kind::Move, 0, Vec2(motion.x, motion.y), false);
}

void InputSystem::handleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID) return;
    const bool down = button.state == SDL_PRESSED;
    const DeviceInput control{DeviceInput::Kind::MouseButton, button.button};
    if (captured(control, down)) return;
    devices_.setHeld(control, down);
    use(InputDevice::KeyboardMouse);
    if (button.button == SDL_BUTTON_LEFT)
        pointerEvent(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0, Vec2(button.x, button.y), false);
}

void InputSystem::handleMouseWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    // A flipped wheel reports its notches the other way round.
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (notches == 0) return;
    devices_.addWheelNotches(notches);
    use(InputDevice::KeyboardMouse);
}

void InputSystem::handlePadAxis(const SDL_ControllerAxisEvent& axis) {
    const float value = normalisedPadAxis(axis.value);
    if (capturedTrigger(axis.axis, value)) return;
    devices_.setPadAxis(axis.which, axis.axis, value);
    if (std::abs(value) >= kGamepadWakeThreshold) use(InputDevice::Gamepad);
}

void InputSystem::handlePadButton(const SDL_ControllerButtonEvent& button) {
    const bool down = button.state == SDL_PRESSED;
    const DeviceInput control{DeviceInput::Kind::PadButton, button.button};
    if (captured(control, down)) return;
    devices_.setHeld(control, down, button.which);
    use(InputDevice::Gamepad);
    if (down) navigate(control);
}

void InputSystem::handlePadAdded(int deviceIndex) {
    // Opening needs SDL's game controller subsystem; without it the events alone still count.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::warning(std::string("gamepad: cannot open device ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
}

void InputSystem::handlePadRemoved(SDL_JoystickID pad) {
    devices_.removePad(pad);
    capture_.forgetHeld();
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
}

void InputSystem::handleFinger(const SDL_TouchFingerEvent& finger) {
    // Mouse clicks that SDL also reports as touches are handled as mouse clicks.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const PointerEvent::Kind kind = finger.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                    : finger.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                  : PointerEvent::Kind::Move;
    use(InputDevice::Touch);
    pointerEvent(kind, finger.fingerId, Vec2(finger.x, finger.y) * windowSize_, true);
    touch_.handle(pointerEvents_.back());
}

void InputSystem::handleWindow(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setWindowSize(Vec2(window.data1, window.data2));
    // Releases that happen while another window has the focus never arrive.
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        devices_.releaseKeyboardMouse();
        capture_.forgetHeld();
    }
}

void InputSystem::navigate(const DeviceInput& control) {
    for (const auto& [step, controls] : map_.navigation)
        if (std::find(controls.begin(), controls.end(), control) != controls.end()) navigation_.push_back(step);
}

void InputSystem::pointerEvent(PointerEvent::Kind kind, std::int64_t id, const Vec2& position, bool touch) {
    pointerEvents_.push_back(PointerEvent{kind, id, position, touch});
    pointerMovedTo_ = position;
}

void InputSystem::use(InputDevice device) {
    lastDevice_ = device;
    touch_.setTouchInUse(device == InputDevice::Touch);
}

void InputSystem::beginFrame(VirtualInput& input, double frameSeconds) {
    // A free cursor is the pointer's (panels, HUD buttons): what the mouse and sticks did since the
    // last frame, under the lock applied then, does not turn the view, now or once play resumes.
    const DeviceLook look = cursor_.lock() == CursorLock::Locked ? DeviceLook::Read : DeviceLook::Ignored;
    cursor_.apply(input.cursorLock(), input.cursorVisible());
    DeviceFrame frame = readMappedInput(map_, devices_, static_cast<float>(frameSeconds), look, look_);
    touch_.addTo(frame);
    applyLookInversion(frame, look_);
    frame.pointer = std::exchange(pointerMovedTo_, std::nullopt);
    input.setDeviceFrame(std::move(frame));
    devices_.endFrame();
}

std::vector<PointerEvent> InputSystem::takePointerEvents() {
    return takeAll(pointerEvents_);
}

std::vector<UiNavigation> InputSystem::takeNavigation() {
    return takeAll(navigation_);
}

std::string InputSystem::takeText() {
    return std::exchange(text_, {});
}

}  // namespace sl
