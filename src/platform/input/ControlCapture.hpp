#pragma once

#include <optional>
#include <set>

#include "platform/input/DeviceInput.hpp"

namespace sl {

/// Catches the next control the player presses, for rebinding. While armed, the first press of a
/// storable key, mouse button, gamepad button or trigger is kept; that press is the capture's
/// until its release, so it acts neither as game input nor as UI navigation. Escape disarms it
/// without a capture. Presses of controls that cannot be stored are swallowed and it stays armed.
class ControlCapture {
public:
    /// Arms the capture; a control captured earlier and not taken is dropped.
    void arm();
    /// Disarms the capture without a control (as Escape does).
    void cancel() { armed_ = false; }
    /// True while armed and waiting for a press.
    bool armed() const { return armed_; }

    /// Offers a fresh press of `control`; true when the capture keeps it, so the caller must not use it.
    bool takePress(const DeviceInput& control);
    /// Offers the release of `control`; true when it ends a press the capture kept.
    bool takeRelease(const DeviceInput& control) { return swallowed_.erase(control) > 0; }
    /// True while `control`, kept by the capture, is still held (its key repeats belong to it too).
    bool swallows(const DeviceInput& control) const { return swallowed_.contains(control); }
    /// Forgets the presses kept, for when their releases will not arrive (the window lost the focus).
    void forgetHeld() { swallowed_.clear(); }

    /// The control captured since arming, once; empty while still waiting or after a cancel.
    std::optional<DeviceInput> take();

private:
    bool armed_ = false;
    std::optional<DeviceInput> captured_;
    std::set<DeviceInput> swallowed_;
};

/// True when `control` survives being stored: its name reads back as the same control.
bool isStorable(const DeviceInput& control);

}  // namespace sl
