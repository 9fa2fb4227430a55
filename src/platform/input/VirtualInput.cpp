#include "platform/input/VirtualInput.hpp"

#include <algorithm>

namespace sl {
namespace {

// Mouse deltas are unbounded; sticks and keys are not.
bool isDeltaAxis(std::string_view name) {
    return name == "Mouse X" || name == "Mouse Y";
}

}  // namespace

void VirtualInput::setButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    it->second.raw = held;
    if (held) it->second.pressedSinceLastFrame = true;
}

void VirtualInput::setAxis(std::string_view name, float value) {
    if (!isDeltaAxis(name)) value = std::clamp(value, -1.0f, 1.0f);
    auto it = axes_.find(name);
    if (it == axes_.end())
        axes_.emplace(std::string(name), value);
    else
        it->second = value;
}

void VirtualInput::beginFrame() {
    for (auto& [name, b] : buttons_) {
        const bool wasHeld = b.held;
        // A tap that began and ended between two frames shows as held for one frame.
        b.held = b.raw || (b.pressedSinceLastFrame && !wasHeld);
        b.down = b.held && !wasHeld;
        b.up = !b.held && wasHeld;
        b.pressedSinceLastFrame = false;
    }
}

const VirtualInput::ButtonState* VirtualInput::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool VirtualInput::getButton(std::string_view name) const {
    const ButtonState* b = button(name);
    return b && b->held;
}

bool VirtualInput::getButtonDown(std::string_view name) const {
    const ButtonState* b = button(name);
    return b && b->down;
}

bool VirtualInput::getButtonUp(std::string_view name) const {
    const ButtonState* b = button(name);
    return b && b->up;
}

float VirtualInput::getAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace sl
