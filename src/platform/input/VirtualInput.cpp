/*
 * Merges the scripted and the device layer into named buttons and axes. Button changes only
 * collect as raw state until beginFrame samples them into held, down and up, so the device frame
 * has to be set before beginFrame for its buttons to count in that frame. Axis values and the
 * pointer are not sampled: a new value is readable at once.
 */
#include "platform/input/VirtualInput.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// Mouse deltas are unbounded; sticks and keys are not.
bool isDeltaAxis(std::string_view name) {
    return name == "Mouse X" || name == "Mouse Y";
}

float clampAxis(std::string_view name, float value) {
    return isDeltaAxis(name) ? value : std::clamp(value, -1.0f, 1.0f);
}

// The larger magnitude wins; `current` keeps a tie.
float fartherFromZero(float current, float candidate) {
    return std::abs(candidate) > std::abs(current) ? candidate : current;
}

}  // namespace

VirtualInput::ButtonState& VirtualInput::buttonEntry(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    return it->second;
}

void VirtualInput::setButton(InputName input, bool held) {
    ButtonState& b = buttonEntry(input.name);
    b.scripted = held;
    // Stays set when the release follows at once; only beginFrame clears it, which is how a short
    // tap survives.
    if (held) b.pressedSinceLastFrame = true;
}

void VirtualInput::setAxis(InputName input, float value) {
    const std::string_view name = input.name;
    value = clampAxis(name, value);
    auto it = scriptedAxes_.find(name);
    if (it == scriptedAxes_.end())
        scriptedAxes_.emplace(std::string(name), value);
    else
        it->second = value;
}

void VirtualInput::setDeviceFrame(DeviceFrame frame) {
    device_ = std::move(frame);
    for (auto& [name, value] : device_.axes)
        value = clampAxis(name, value);
    // Buttons only a device ever held need an entry so that beginFrame sees their edges.
    for (const std::string& name : device_.heldButtons)
        buttonEntry(name);
    // A frame without a pointer leaves the last position in place.
    if (device_.pointer) pointer_ = *device_.pointer;
}

void VirtualInput::beginFrame() {
    for (auto& [name, b] : buttons_) {
        const bool wasHeld = b.held;
        // Pressed and released before one call: raw is false, but the flag gives held and down;
        // the next call finds the flag cleared and gives up.
        const bool raw = b.scripted || device_.heldButtons.contains(name);
        // A tap that began and ended between two frames shows as held for one frame.
        b.held = raw || (b.pressedSinceLastFrame && !wasHeld);
        b.down = b.held && !wasHeld;
        b.up = !b.held && wasHeld;
        b.pressedSinceLastFrame = false;
    }
}

const VirtualInput::ButtonState* VirtualInput::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool VirtualInput::getButton(InputName input) const {
    const ButtonState* b = button(input.name);
    return b && b->held;
}

bool VirtualInput::getButtonDown(InputName input) const {
    const ButtonState* b = button(input.name);
    return b && b->down;
}

bool VirtualInput::getButtonUp(InputName input) const {
    const ButtonState* b = button(input.name);
    return b && b->up;
}

float VirtualInput::getAxis(InputName input) const {
    const std::string_view name = input.name;
    float value = 0.0f;
    if (auto it = scriptedAxes_.find(name); it != scriptedAxes_.end()) value = it->second;
    // Scripted -0.5 against device 0.8 reads 0.8; against device 0.5 it stays -0.5. A held button
    // then lifts either to 1, but leaves -1 or a mouse delta of 5 alone.
    if (auto it = device_.axes.find(name); it != device_.axes.end()) value = fartherFromZero(value, it->second);
    if (getButton(input)) value = fartherFromZero(value, 1.0f);
    return value;
}

}  // namespace sl
