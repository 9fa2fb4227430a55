/*
 * Converts physical controls to and from the "device:name" form and makes the labels players read.
 * Reading splits off the device prefix and hands the rest to the reader for that device, which
 * returns one control or an error; a list is read piece by piece and stops at the first error.
 * Writing switches on the kind first, because `code` only has a meaning together with it. Mouse
 * and wheel names come from tables here, key and gamepad names from SDL.
 */
#include "platform/input/DeviceInput.hpp"

#include <SDL.h>

#include <array>
#include <utility>

namespace sl {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 5> kMouseButtons{{
    {"left", SDL_BUTTON_LEFT},
    {"middle", SDL_BUTTON_MIDDLE},
    {"right", SDL_BUTTON_RIGHT},
    {"x1", SDL_BUTTON_X1},
    {"x2", SDL_BUTTON_X2},
}};

// `a` need not end in a null character, so it is copied before SDL compares it. A null `b`, SDL's
// answer for a value it has no name for, matches nothing.
bool sameIgnoringCase(std::string_view a, const char* b) {
    return b && SDL_strcasecmp(std::string(a).c_str(), b) == 0;
}

DeviceInputParse single(DeviceInput::Kind kind, int code) {
    return {{DeviceInput{kind, code}}, {}};
}

// `message` must not be empty, since `ok` takes an empty error for success.
DeviceInputParse failure(std::string message) {
    return {{}, std::move(message)};
}

// SDL has no name for a code it does not know; the number keeps such a control printable.
std::string nameOr(const char* name, int code) {
    return name && *name ? std::string(name) : std::to_string(code);
}

// The kind picks the SDL table, as axis and button codes overlap: 4 is "lefttrigger" for a trigger
// and "back" for a button.
std::string padName(const DeviceInput& input) {
    if (input.kind == DeviceInput::Kind::PadTrigger)
        return nameOr(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(input.code)), input.code);
    return nameOr(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input.code)), input.code);
}

// What a player reads for the gamepad's controls; the rest are shown by SDL's name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kPadDisplayNames{{
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "LS"},
    {"rightstick", "RS"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
    {"dpup", "Up"},
    {"dpdown", "Down"},
    {"dpleft", "Left"},
    {"dpright", "Right"},
    {"touchpad", "Touchpad"},
}};

constexpr std::array<std::pair<std::string_view, int>, 2> kWheelNotches{{
    {"wheelup", DeviceInput::kWheelUp},
    {"wheeldown", DeviceInput::kWheelDown},
}};

// Indexed by button code minus SDL_BUTTON_LEFT, so the order must follow SDL's numbering:
// SDL_BUTTON_RIGHT is 3, which gives index 2, "Right mouse".
constexpr std::array<std::string_view, 5> kMouseDisplayNames{"Left mouse", "Middle mouse", "Right mouse", "Mouse 4",
                                                             "Mouse 5"};

// `name` is called once per control, which lets the "device:name" lists and the label lists share
// this loop.
template <class Name>
std::string joined(const std::vector<DeviceInput>& inputs, std::string_view separator, Name name) {
    std::string text;
    for (const DeviceInput& input : inputs) {
        if (!text.empty()) text += separator;
        text += name(input);
    }
    return text;
}

DeviceInputParse parseKey(std::string_view name) {
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return failure("no key called \"" + std::string(name) + "\"");
    return single(DeviceInput::Kind::Key, code);
}

DeviceInputParse parseMouse(std::string_view name) {
    for (const auto& [buttonName, code] : kMouseButtons)
        if (sameIgnoringCase(name, std::string(buttonName).c_str()))
            return single(DeviceInput::Kind::MouseButton, code);
    // Wheel names give a kind of their own, so their codes 1 and -1 are not taken for mouse
    // buttons, where 1 is SDL_BUTTON_LEFT.
    for (const auto& [notchName, code] : kWheelNotches)
        if (sameIgnoringCase(name, std::string(notchName).c_str())) return single(DeviceInput::Kind::MouseWheel, code);
    return failure("no mouse button called \"" + std::string(name) +
                   "\" (left, middle, right, x1, x2, wheelup, wheeldown)");
}

DeviceInputParse parsePad(std::string_view name) {
    const std::string text(name);
    // SDL's readers are lenient (they skip a leading sign); insist on the exact name.
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID && sameIgnoringCase(name, SDL_GameControllerGetStringForButton(button)))
        return single(DeviceInput::Kind::PadButton, button);
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(text.c_str());
    // Stick axes resolve here too, but only triggers are read as buttons, so "leftx" goes on to
    // the error.
    if ((axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) &&
        sameIgnoringCase(name, SDL_GameControllerGetStringForAxis(axis)))
        return single(DeviceInput::Kind::PadTrigger, axis);
    return failure("no gamepad button or trigger called \"" + text + "\"");
}

}  // namespace

DeviceInputParse parseDeviceInput(std::string_view text) {
    // Only the first colon splits, so a name may hold one itself: "key:Keypad :" asks for the key
    // "Keypad :". The prefix must be in lower case, while the case of the name is ignored.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return failure("\"" + std::string(text) + "\" is not of the form key:NAME, mouse:NAME or pad:NAME");
    const std::string_view device = text.substr(0, colon);
    const std::string_view name = text.substr(colon + 1);
    if (device == "key") return parseKey(name);
    if (device == "mouse") return parseMouse(name);
    if (device == "pad") return parsePad(name);
    return failure("unknown device \"" + std::string(device) + "\" in \"" + std::string(text) +
                   "\" (key, mouse or pad)");
}

DeviceInputParse parseDeviceInputList(std::string_view text) {
    DeviceInputParse all;
    if (text.empty()) return all;
    // Every comma is followed by a name, so "mouse:left," is refused rather than read in part.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // At the last piece `comma` is npos; npos minus `start` is still huge, and substr cuts it
        // at the end of the text. For "mouse:left,key:Return" the pieces start at 0 and 11.
        DeviceInputParse one = parseDeviceInput(text.substr(start, comma - start));
        // Returning `one` drops the controls read so far, so a failed list has no inputs.
        if (!one.ok()) return one;
        all.inputs.push_back(one.inputs.front());
        if (comma == std::string_view::npos) return all;
        start = comma + 1;
    }
}

std::string formatDeviceInput(const DeviceInput& input) {
    switch (input.kind) {
        case DeviceInput::Kind::Key:
            return std::string("key:") + SDL_GetScancodeName(static_cast<SDL_Scancode>(input.code));
        case DeviceInput::Kind::MouseButton:
            for (const auto& [name, code] : kMouseButtons)
                if (code == input.code) return "mouse:" + std::string(name);
            return "mouse:" + std::to_string(input.code);
        case DeviceInput::Kind::MouseWheel:
            return input.code == DeviceInput::kWheelUp ? "mouse:wheelup" : "mouse:wheeldown";
        case DeviceInput::Kind::PadButton:
        case DeviceInput::Kind::PadTrigger: return "pad:" + padName(input);
    }
    return {};
}

std::string formatDeviceInputList(const std::vector<DeviceInput>& inputs) {
    return joined(inputs, ",", formatDeviceInput);
}

std::string displayName(const DeviceInput& input) {
    switch (input.kind) {
        case DeviceInput::Kind::Key:
            return nameOr(SDL_GetScancodeName(static_cast<SDL_Scancode>(input.code)), input.code);
        case DeviceInput::Kind::MouseButton:
            // The range check guards the table index; a sixth button reads "Mouse 6".
            if (input.code >= SDL_BUTTON_LEFT && input.code <= SDL_BUTTON_X2)
                return std::string(kMouseDisplayNames[static_cast<std::size_t>(input.code - SDL_BUTTON_LEFT)]);
            return "Mouse " + std::to_string(input.code);
        case DeviceInput::Kind::MouseWheel: return input.code == DeviceInput::kWheelUp ? "Wheel up" : "Wheel down";
        case DeviceInput::Kind::PadButton:
        case DeviceInput::Kind::PadTrigger: {
            // Names outside the table keep SDL's spelling, or the bare number where SDL has none.
            const std::string name = padName(input);
            for (const auto& [sdlName, shown] : kPadDisplayNames)
                if (name == sdlName) return "Pad " + std::string(shown);
            return "Pad " + name;
        }
    }
    return {};
}

std::string displayNameList(const std::vector<DeviceInput>& inputs) {
    return inputs.empty() ? "None" : joined(inputs, " / ", displayName);
}

bool isGamepadInput(const DeviceInput& input) {
    return input.kind == DeviceInput::Kind::PadButton || input.kind == DeviceInput::Kind::PadTrigger;
}

}  // namespace sl
