#pragma once

#include <vector>

#include "platform/input/DeviceFrame.hpp"
#include "platform/input/DeviceState.hpp"
#include "platform/input/InputMap.hpp"

namespace sl {

/// True when one of `controls` is held in `devices`; a trigger counts once pulled to `pressPoint`.
bool anyHeld(const std::vector<DeviceInput>& controls, const DeviceState& devices, float pressPoint);

/// A stick value with the dead zone cut out and the rest stretched back to the full range.
float applyDeadZone(float value, float deadZone);

/// The player's look settings, applied where the devices become virtual axes.
struct LookTuning {
    Vec2 padScale{1.0f};   ///< scales the gamepad's part of "Mouse X" (x) and "Mouse Y" (y)
    bool invertY = false;  ///< turns "Mouse Y" over, whatever device moves it
};

/// Whether the mouse and the gamepads' sticks drive the look axes (the axes mouse motion drives).
enum class DeviceLook { Read, Ignored };

/// What `map` makes of `devices` for a frame of `frameSeconds`: every mapped button that is held
/// and every mapped axis. Opposing keys cancel; a stick with a rate adds rate × seconds; mouse and
/// stick "y" are turned so that up is positive; the sticks' look is scaled by `tuning.padScale`; of
/// several sources the one farthest from 0 wins. With `look` Ignored the look axes take their keys
/// only.
DeviceFrame readMappedInput(const InputMap& map, const DeviceState& devices, float frameSeconds,
                            DeviceLook look = DeviceLook::Read, const LookTuning& tuning = {});
/// Turns "Mouse Y" of `frame` over when `look` says so; run once every device, touch included, is in.
void applyLookInversion(DeviceFrame& frame, const LookTuning& look);

}  // namespace sl
