/*
 * Turns the state of the devices into one frame of named buttons and axes. For each mapped axis
 * the keys, the mouse and the stick each offer the frame a value, and nothing is remembered
 * between calls. Inverting the look is a step of its own, because touch adds its share to the
 * frame after the mapping.
 */
#include "platform/input/InputMapping.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/InputName.hpp"

namespace sl {
namespace {

bool isHeld(const DeviceInput& control, const DeviceState& devices, float pressPoint) {
    // A trigger is an analogue axis, so it is compared with the press point: at 0.5, a pull of
    // exactly 0.5 counts and 0.49 does not.
    if (control.kind == DeviceInput::Kind::PadTrigger) return devices.padAxis(control.code) >= pressPoint;
    return devices.isHeld(control);
}

// SDL reports y growing downwards, for the mouse and the sticks alike.
bool isDownwardAxis(int padAxis) {
    return padAxis == SDL_CONTROLLER_AXIS_LEFTY || padAxis == SDL_CONTROLLER_AXIS_RIGHTY;
}

float keyValue(const AxisBinding& axis, const DeviceState& devices, float pressPoint) {
    return (anyHeld(axis.positive, devices, pressPoint) ? 1.0f : 0.0f) -
           (anyHeld(axis.negative, devices, pressPoint) ? 1.0f : 0.0f);
}

float mouseValue(const AxisBinding& axis, const DeviceState& devices) {
    switch (axis.mouse) {
        case AxisBinding::MouseMotion::None: return 0.0f;
        case AxisBinding::MouseMotion::X: return devices.mouseMotion().x * axis.mouseScale;
        case AxisBinding::MouseMotion::Y: return -devices.mouseMotion().y * axis.mouseScale;
    }
    return 0.0f;
}

float stickValue(const AxisBinding& axis, const DeviceState& devices, float frameSeconds) {
    if (axis.padAxis < 0) return 0.0f;
    float value = applyDeadZone(devices.padAxis(axis.padAxis), axis.deadZone);
    if (isDownwardAxis(axis.padAxis)) value = -value;
    // With a rate the stick sets a speed, so frame time keeps the turn per second steady: full
    // stick at rate 600 over 1/60 s adds 10. Without one the value is a position and must not
    // depend on time.
    return axis.padRate > 0.0f ? value * axis.padRate * frameSeconds : value;
}

}  // namespace

bool anyHeld(const std::vector<DeviceInput>& controls, const DeviceState& devices, float pressPoint) {
    return std::any_of(controls.begin(), controls.end(),
                       [&](const DeviceInput& control) { return isHeld(control, devices, pressPoint); });
}

float applyDeadZone(float value, float deadZone) {
    const float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    // Subtracting the dead zone makes the output start from 0 at its edge instead of jumping: with
    // 0.2, an input of -0.6 gives 0.4 / 0.8, returned as -0.5.
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

DeviceFrame readMappedInput(const InputMap& map, const DeviceState& devices, float frameSeconds, DeviceLook look,
                            const LookTuning& tuning) {
    DeviceFrame frame;
    for (const auto& [name, controls] : map.buttons)
        if (anyHeld(controls, devices, map.triggerPressPoint)) frame.hold(name);
    for (const auto& [name, axis] : map.axes) {
        const float padScale = name == inputs::MouseX.name   ? tuning.padScale.x
                               : name == inputs::MouseY.name ? tuning.padScale.y
                                                             : 1.0f;
        frame.addAxis(name, keyValue(axis, devices, map.triggerPressPoint));
        // The keys are already added above, so they still work on a look axis. An axis without
        // mouse motion goes on to read its stick.
        if (look == DeviceLook::Ignored && axis.mouse != AxisBinding::MouseMotion::None) continue;
        frame.addAxis(name, mouseValue(axis, devices));
        frame.addAxis(name, stickValue(axis, devices, frameSeconds) * padScale);
    }
    return frame;
}

void applyLookInversion(DeviceFrame& frame, const LookTuning& look) {
    if (!look.invertY) return;
    // Looking the axis up with find leaves a frame without it unchanged, where indexing would add
    // an entry.
    if (auto it = frame.axes.find(inputs::MouseY.name); it != frame.axes.end()) it->second = -it->second;
}

}  // namespace sl
