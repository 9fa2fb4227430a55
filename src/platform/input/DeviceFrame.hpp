#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Math.hpp"

namespace sl {

/// What the devices (keyboard, mouse, gamepads, touch controls) say about the virtual names for
/// one frame. Names missing from it read as released and 0.
struct DeviceFrame {
    std::set<std::string, std::less<>> heldButtons;
    std::map<std::string, float, std::less<>> axes;
    std::optional<Vec2> pointer;  ///< set only when a device moved the pointer this frame

    /// Marks button `name` as held.
    void hold(std::string_view name) { heldButtons.emplace(name); }
    /// Merges `value` into axis `name`: of several sources the one farthest from 0 wins.
    void addAxis(std::string_view name, float value);
};

}  // namespace sl
