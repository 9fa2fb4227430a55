/*
 * Collects device events between frames and answers whether a control is down. Held controls are
 * stored per source, while presses also go into a second set that a release leaves alone and
 * `endFrame` empties. A frame's reads therefore belong after its events and before `endFrame`.
 */
#include "platform/input/DeviceState.hpp"

#include <SDL.h>

#include <cmath>

namespace sl {

// The header writes the count as a plain number; the build stops here if SDL's differs.
static_assert(DeviceState::kPadAxisCount == SDL_CONTROLLER_AXIS_MAX);

void DeviceState::setHeld(const DeviceInput& input, bool held, int source) {
    if (held) {
        held_.emplace(source, input);
        pressedThisFrame_.insert(input);
    } else {
        // Only this source's entry goes, so a button held on two gamepads stays held until both
        // let go.
        held_.erase({source, input});
    }
}

void DeviceState::setPadAxis(int pad, int axis, float value) {
    if (axis < 0 || axis >= kPadAxisCount) return;
    padAxes_[pad][axis] = value;
}

void DeviceState::removePad(int pad) {
    padAxes_.erase(pad);
    std::erase_if(held_, [pad](const auto& entry) { return entry.first == pad; });
}

void DeviceState::releaseKeyboardMouse() {
    std::erase_if(held_, [](const auto& entry) { return entry.first == kKeyboardMouse; });
}

void DeviceState::WheelNotches::add(int notches) {
    pending += notches;
    // An idle wheel shows its first notch in the coming frame.
    if (!shown && !resting && pending > 0) {
        shown = true;
        --pending;
    }
}

// Two notches arriving at once on an idle wheel run through: shown with 1 pending, resting, shown
// with 0 pending, resting, idle.
void DeviceState::WheelNotches::advance() {
    if (shown) {
        shown = false;
        resting = true;
        return;
    }
    resting = false;
    if (pending > 0) {
        shown = true;
        --pending;
    }
}

void DeviceState::addWheelNotches(int notches) {
    if (notches > 0) wheelUp_.add(notches);
    if (notches < 0) wheelDown_.add(-notches);
}

bool DeviceState::isHeld(const DeviceInput& input) const {
    if (input.kind == DeviceInput::Kind::MouseWheel)
        return (input.code == DeviceInput::kWheelUp ? wheelUp_ : wheelDown_).shown;
    if (pressedThisFrame_.contains(input)) return true;
    for (const auto& [source, held] : held_)
        if (held == input) return true;
    return false;
}

float DeviceState::padAxis(int axis) const {
    float value = 0.0f;
    if (axis < 0 || axis >= kPadAxisCount) return value;
    for (const auto& [pad, axes] : padAxes_)
        if (std::abs(axes[axis]) > std::abs(value)) value = axes[axis];
    return value;
}

void DeviceState::endFrame() {
    pressedThisFrame_.clear();
    mouseMotion_ = Vec2(0.0f);
    wheelUp_.advance();
    wheelDown_.advance();
}

}  // namespace sl
