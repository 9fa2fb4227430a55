#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

/// One physical control: a keyboard key (by position, an SDL scancode), a mouse button, a notch of
/// the mouse wheel, a gamepad button or a gamepad trigger read as a button. Written as "key:Space",
/// "mouse:left", "mouse:wheelup", "pad:a", "pad:righttrigger".
struct DeviceInput {
    enum class Kind { Key, MouseButton, MouseWheel, PadButton, PadTrigger };
    Kind kind = Kind::Key;
    /// SDL_Scancode, SDL_BUTTON_*, `kWheelUp` or `kWheelDown`, SDL_GameControllerButton or
    /// SDL_GameControllerAxis
    int code = 0;

    static constexpr int kWheelUp = 1;
    static constexpr int kWheelDown = -1;

    auto operator<=>(const DeviceInput&) const = default;
};

/// The outcome of reading control names: the controls, or an error saying which name is wrong.
struct DeviceInputParse {
    std::vector<DeviceInput> inputs;
    std::string error;  ///< empty on success
    bool ok() const { return error.empty(); }
};

/// Reads one control name such as "key:Left Shift"; the error names what is unknown.
DeviceInputParse parseDeviceInput(std::string_view text);
/// Reads a comma-separated list of control names ("mouse:left,key:Return"); empty text is no control.
DeviceInputParse parseDeviceInputList(std::string_view text);
/// The name of `input` as `parseDeviceInput` reads it.
std::string formatDeviceInput(const DeviceInput& input);
/// The comma-separated names of `inputs`, the form `parseDeviceInputList` reads.
std::string formatDeviceInputList(const std::vector<DeviceInput>& inputs);
/// The name a player reads on a binding label: "Space", "Left mouse", "Pad A", "Pad RT".
std::string displayName(const DeviceInput& input);
/// The display names of `inputs` joined by " / ", or "None" for no control.
std::string displayNameList(const std::vector<DeviceInput>& inputs);
/// True for a gamepad button or trigger, false for the keyboard and the mouse.
bool isGamepadInput(const DeviceInput& input);

}  // namespace sl
