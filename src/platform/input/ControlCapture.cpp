/*
 * Claims the first storable press after arming and keeps swallowing that control after disarming,
 * until its release or `forgetHeld`.
 */
#include "platform/input/ControlCapture.hpp"

#include <SDL.h>

#include <utility>

namespace sl {

void ControlCapture::arm() {
    armed_ = true;
    captured_.reset();
}

bool ControlCapture::takePress(const DeviceInput& control) {
    // Tested before `armed_`, since the press that was kept has already disarmed the capture.
    if (swallowed_.contains(control)) return true;
    if (!armed_) return false;
    if (control == DeviceInput{DeviceInput::Kind::Key, SDL_SCANCODE_ESCAPE}) {
        armed_ = false;
    } else if (isStorable(control)) {
        armed_ = false;
        captured_ = control;
    } else {
        return true;
    }
    swallowed_.insert(control);
    return true;
}

std::optional<DeviceInput> ControlCapture::take() {
    // Leaves `captured_` empty, so a second call returns nothing.
    return std::exchange(captured_, std::nullopt);
}

bool isStorable(const DeviceInput& control) {
    const DeviceInputParse read = parseDeviceInput(formatDeviceInput(control));
    return read.ok() && read.inputs.front() == control;
}

}  // namespace sl
