#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/PointerEvent.hpp"

namespace sl {

/// Where an axis takes its value from. Every axis is positive to the right and up.
struct AxisBinding {
    enum class MouseMotion { None, X, Y };
    std::vector<DeviceInput> negative;  ///< controls that push the axis to -1
    std::vector<DeviceInput> positive;  ///< controls that push the axis to +1
    MouseMotion mouse = MouseMotion::None;
    float mouseScale = 0.0f;  ///< axis units per pixel of relative mouse motion
    int padAxis = -1;         ///< SDL_GameControllerAxis of a stick, or -1
    float deadZone = 0.0f;    ///< stick values nearer 0 than this read as 0
    float padRate = 0.0f;     ///< 0: the stick is the value; else axis units per second at full stick
};

/// One on-screen button: the virtual button it holds and where it sits. Positions are fractions
/// of the window's width and height, sizes fractions of its height.
struct TouchButtonLayout {
    std::string input;
    Vec2 centre{0.0f};
    float radius = 0.0f;
    Vec4 color{1.0f};
};

/// Where the on-screen controls sit and how strongly they act.
struct TouchLayout {
    Vec2 stickRest{0.0f};      ///< where the stick is drawn while no finger holds it
    float stickRadius = 0.0f;  ///< the drag that gives a full axis
    float lookScale = 0.0f;    ///< "Mouse X"/"Mouse Y" units per window height dragged
    std::vector<TouchButtonLayout> buttons;
};

/// Which controls drive which virtual names: the designer's map from content/input.json, with
/// the player's changed bindings laid over it.
struct InputMap {
    std::map<std::string, std::vector<DeviceInput>, std::less<>> buttons;
    std::map<std::string, AxisBinding, std::less<>> axes;
    std::map<UiNavigation, std::vector<DeviceInput>> navigation;
    float triggerPressPoint = 0.5f;  ///< how far a trigger is pulled before it counts as pressed
    TouchLayout touch;

    /// The control list that rebinding target `target` names: a button ("Jump") or one half of an
    /// axis ("Horizontal.negative", "Horizontal.positive"); null when the map has no such target.
    std::vector<DeviceInput>* bindingList(std::string_view target);
    /// Every rebinding target of the map, sorted.
    std::vector<std::string> bindingTargets() const;
};

/// The virtual button names the game reads, and "Escape", "Pause" and "Back".
const std::vector<std::string_view>& virtualButtonNames();
/// The virtual axis names the game reads.
const std::vector<std::string_view>& virtualAxisNames();

/// Reads an input map from `j`; throws `ContentError` naming `displayName` and the JSON path of
/// an unknown name, a wrong type or a value out of range.
InputMap parseInputMap(const nlohmann::json& j, const std::string& displayName);
/// Reads the input map file at `path` (an empty map, with a warning, when there is none); throws
/// `ContentError` as `parseInputMap`, or when the file is unreadable or not JSON.
InputMap readInputMap(const std::filesystem::path& path, const std::string& displayName);

}  // namespace sl
