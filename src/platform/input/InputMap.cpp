/*
 * Turns the JSON input map into an InputMap and finds its control lists by target name.
 * `readInputMap` loads the file and `parseInputMap` hands each section to its own reader, all
 * sharing one FieldReader that takes the errors. The object readers check the shape first, then a
 * key's name before its value, and count on `fail` not returning: the code after a failed check
 * uses the value as if it had passed. A rebinding target is a button name, or an axis name with a
 * suffix for one side; `bindingTargets` lists them and `bindingList` resolves them.
 */
#include "platform/input/InputMap.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/JsonFile.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/input/InputName.hpp"

namespace sl {
namespace {

// `bindingTargets` appends these suffixes and `bindingList` strips them, so both must use the same
// text.
constexpr std::string_view kNegativeSuffix = ".negative";
constexpr std::string_view kPositiveSuffix = ".positive";

constexpr std::array<std::pair<std::string_view, UiNavigation>, 6> kNavigationNames{{
    {"Up", UiNavigation::Up},
    {"Down", UiNavigation::Down},
    {"Left", UiNavigation::Left},
    {"Right", UiNavigation::Right},
    {"Submit", UiNavigation::Submit},
    {"Back", UiNavigation::Back},
}};

template <class Names>
std::string joined(const Names& names) {
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

bool isKnown(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A misspelt key would otherwise be dropped without a word.
void allowOnly(const Json& j, std::initializer_list<std::string_view> keys, FieldReader& r) {
    for (const auto& [key, value] : j.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "expected one of " + joined(keys));
        }
}

// Needed before a reader walks the keys: on an array `items` would hand out the indexes "0", "1"
// as names.
void requireObject(const Json& j, const char* what, FieldReader& r) {
    if (!j.is_object()) r.fail(Fault::WrongType, std::string("expected ") + what + ", found " + j.dump());
}

std::vector<DeviceInput> readControls(const Json& j, FieldReader& r) {
    if (!j.is_array()) r.fail(Fault::WrongType, "expected a list of controls such as \"key:Space\", found " + j.dump());
    std::vector<DeviceInput> controls;
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldReader::Scope at(r, i);
        std::string name;
        FieldCodec<std::string>::read(j[i], name, r);
        // Each element holds one control; "mouse:left,key:Return" as a single string is refused,
        // as no mouse button is called "left,key:Return".
        DeviceInputParse parsed = parseDeviceInput(name);
        if (!parsed.ok()) r.fail(Fault::MissingReference, parsed.error);
        // A successful parse holds exactly one control, so `front` has something to return.
        controls.push_back(parsed.inputs.front());
    }
    return controls;
}

float readNumber(const Json& j, const char* key, float lowest, float highest, FieldReader& r) {
    FieldReader::Scope at(r, key);
    float value = 0.0f;
    FieldCodec<float>::read(j, value, r);
    // Both ends are allowed: with a highest value of 0.95, 0.95 passes and 0.96 fails.
    if (value < lowest || value > highest)
        r.fail(Fault::WrongType, "expected a number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    return value;
}

float readPositive(const Json& j, const char* key, FieldReader& r) {
    float value = readNumber(j, key, 0.0f, 1e6f, r);
    // The range given to `readNumber` lets 0 through, so it is refused here. The scope is opened
    // anew because the one in `readNumber` ended when it returned.
    if (value <= 0.0f) {
        FieldReader::Scope at(r, key);
        r.fail(Fault::WrongType, "expected a number above 0");
    }
    return value;
}

int readStick(const Json& j, FieldReader& r) {
    FieldReader::Scope at(r, "pad");
    std::string name;
    FieldCodec<std::string>::read(j, name, r);
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    // The test for an invalid axis comes first, since SDL gives null for its name and a string
    // can't be compared with null. SDL's lookup ignores case and a leading sign, so comparing the
    // name back refuses "LeftX" and "-leftx".
    if (axis == SDL_CONTROLLER_AXIS_INVALID || name != SDL_GameControllerGetStringForAxis(axis))
        r.fail(Fault::MissingReference, "no gamepad axis called \"" + name + "\" (leftx, lefty, rightx, righty)");
    return axis;
}

AxisBinding::MouseMotion readMouseMotion(const Json& j, FieldReader& r) {
    FieldReader::Scope at(r, "mouse");
    if (j == "x") return AxisBinding::MouseMotion::X;
    if (j == "y") return AxisBinding::MouseMotion::Y;
    r.fail(Fault::MissingReference, "expected \"x\" or \"y\", found " + j.dump());
}

AxisBinding readAxis(const Json& j, FieldReader& r) {
    requireObject(j, "an axis {negative, positive, mouse, mouseScale, pad, deadZone, padRate}", r);
    allowOnly(j, {"negative", "positive", "mouse", "mouseScale", "pad", "deadZone", "padRate"}, r);
    AxisBinding axis;
    // Every key is optional, and an absent one leaves the field as AxisBinding initialises it.
    // `contains` must come first, because `[]` on a const Json has no defined result for a missing
    // key.
    if (j.contains("negative")) {
        FieldReader::Scope at(r, "negative");
        axis.negative = readControls(j["negative"], r);
    }
    if (j.contains("positive")) {
        FieldReader::Scope at(r, "positive");
        axis.positive = readControls(j["positive"], r);
    }
    if (j.contains("mouse")) axis.mouse = readMouseMotion(j["mouse"], r);
    if (j.contains("mouseScale")) axis.mouseScale = readNumber(j["mouseScale"], "mouseScale", -1e6f, 1e6f, r);
    if (j.contains("pad")) axis.padAxis = readStick(j["pad"], r);
    if (j.contains("deadZone")) axis.deadZone = readNumber(j["deadZone"], "deadZone", 0.0f, 0.95f, r);
    if (j.contains("padRate")) axis.padRate = readNumber(j["padRate"], "padRate", -1e6f, 1e6f, r);
    return axis;
}

void readButtons(const Json& j, InputMap& map, FieldReader& r) {
    requireObject(j, "{virtual button: [controls]}", r);
    for (const auto& [name, controls] : j.items()) {
        FieldReader::Scope at(r, name);
        if (!isKnown(virtualButtonNames(), name))
            r.fail(Fault::UnknownField,
                   "no virtual button called \"" + name + "\" (" + joined(virtualButtonNames()) + ")");
        // An empty list is accepted and still makes an entry, so `bindingList` finds the button
        // with no controls.
        map.buttons[name] = readControls(controls, r);
    }
}

void readAxes(const Json& j, InputMap& map, FieldReader& r) {
    requireObject(j, "{virtual axis: binding}", r);
    for (const auto& [name, binding] : j.items()) {
        FieldReader::Scope at(r, name);
        if (!isKnown(virtualAxisNames(), name))
            r.fail(Fault::UnknownField, "no virtual axis called \"" + name + "\" (" + joined(virtualAxisNames()) + ")");
        map.axes[name] = readAxis(binding, r);
    }
}

void readNavigation(const Json& j, InputMap& map, FieldReader& r) {
    requireObject(j, "{navigation step: [controls]}", r);
    for (const auto& [name, controls] : j.items()) {
        FieldReader::Scope at(r, name);
        // The JSON holds the step's name but the map is keyed by the enum value, so the table
        // entry found here supplies the key.
        auto known = std::find_if(kNavigationNames.begin(), kNavigationNames.end(),
                                  [&key = name](const auto& entry) { return entry.first == key; });
        if (known == kNavigationNames.end())
            r.fail(Fault::UnknownField,
                   "no navigation step called \"" + name + "\" (Up, Down, Left, Right, Submit, Back)");
        map.navigation[known->second] = readControls(controls, r);
    }
}

TouchButtonLayout readTouchButton(const Json& j, FieldReader& r) {
    requireObject(j, "a touch button {input, centre, radius, color}", r);
    allowOnly(j, {"input", "centre", "radius", "color"}, r);
    TouchButtonLayout button;
    {
        FieldReader::Scope at(r, "input");
        // A missing "input" is passed on as a JSON null, so the codec deals with it under this
        // field's scope.
        FieldCodec<std::string>::read(j.value("input", Json()), button.input, r);
        if (!isKnown(virtualButtonNames(), button.input))
            r.fail(Fault::MissingReference, "no virtual button called \"" + button.input + "\"");
    }
    {
        FieldReader::Scope at(r, "centre");
        FieldCodec<Vec2>::read(j.value("centre", Json()), button.centre, r);
    }
    button.radius = readPositive(j.value("radius", Json()), "radius", r);
    if (j.contains("color")) {
        FieldReader::Scope at(r, "color");
        FieldCodec<Vec4>::read(j["color"], button.color, r);
    }
    return button;
}

TouchLayout readTouch(const Json& j, FieldReader& r) {
    requireObject(j, "the touch layout {stickRest, stickRadius, lookScale, buttons}", r);
    allowOnly(j, {"stickRest", "stickRadius", "lookScale", "buttons"}, r);
    TouchLayout touch;
    {
        FieldReader::Scope at(r, "stickRest");
        FieldCodec<Vec2>::read(j.value("stickRest", Json()), touch.stickRest, r);
    }
    touch.stickRadius = readPositive(j.value("stickRadius", Json()), "stickRadius", r);
    touch.lookScale = readNumber(j.value("lookScale", Json()), "lookScale", -1e6f, 1e6f, r);
    // Opened last, as it stays open until the function returns; higher up it would also cover
    // stickRadius and lookScale.
    FieldReader::Scope at(r, "buttons");
    // The value comes back as a temporary, and binding it to a const reference keeps it alive for
    // the loop. Without the key the array is empty and the loop adds nothing.
    const Json& buttons = j.value("buttons", Json::array());
    if (!buttons.is_array()) r.fail(Fault::WrongType, "expected a list of touch buttons");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        FieldReader::Scope item(r, i);
        touch.buttons.push_back(readTouchButton(buttons[i], r));
    }
    return touch;
}

}  // namespace

namespace {

template <std::size_t N>
std::vector<std::string_view> namesOf(const std::array<InputName, N>& inputs) {
    std::vector<std::string_view> names;
    for (const InputName& input : inputs)
        names.push_back(input.name);
    return names;
}

}  // namespace

const std::vector<std::string_view>& virtualButtonNames() {
    // Built on the first call and shared afterwards; C++ runs the initialisation once even with
    // several threads calling.
    static const std::vector<std::string_view> names = namesOf(inputs::kButtons);
    return names;
}

const std::vector<std::string_view>& virtualAxisNames() {
    static const std::vector<std::string_view> names = namesOf(inputs::kAxes);
    return names;
}

// A button name wins over the suffix rule. Otherwise "Horizontal.negative" has 19 characters and
// its suffix 9, so the first 10, "Horizontal", are looked up in `axes` and the negative list is
// returned. An axis name without a suffix gives null, as it does not say which side is meant. The
// pointer leads into this map and is usable only as long as the entry exists.
std::vector<DeviceInput>* InputMap::bindingList(std::string_view target) {
    if (auto it = buttons.find(target); it != buttons.end()) return &it->second;
    const bool negative = target.ends_with(kNegativeSuffix);
    if (!negative && !target.ends_with(kPositiveSuffix)) return nullptr;
    const std::size_t suffixLength = negative ? kNegativeSuffix.size() : kPositiveSuffix.size();
    const std::string_view axisName = target.substr(0, target.size() - suffixLength);
    auto it = axes.find(axisName);
    if (it == axes.end()) return nullptr;
    return negative ? &it->second.negative : &it->second.positive;
}

std::vector<std::string> InputMap::bindingTargets() const {
    std::vector<std::string> targets;
    for (const auto& [name, controls] : buttons)
        targets.push_back(name);
    // Each axis gives two targets, even for a side with no controls, so an unbound side can still
    // be bound.
    for (const auto& [name, axis] : axes) {
        targets.push_back(name + std::string(kNegativeSuffix));
        targets.push_back(name + std::string(kPositiveSuffix));
    }
    // Puts buttons and axis sides in one order by name instead of buttons first.
    std::sort(targets.begin(), targets.end());
    return targets;
}

InputMap parseInputMap(const Json& j, const std::string& displayName) {
    // Declared before the reader that is given it, so it is destroyed after the reader.
    const ClassRegistry noClasses;
    PlainReader r(displayName, noClasses);
    requireObject(j, "an input map {buttons, axes, navigation, triggerPressPoint, touch}", r);
    allowOnly(j, {"buttons", "axes", "navigation", "triggerPressPoint", "touch"}, r);
    InputMap map;
    if (j.contains("buttons")) {
        FieldReader::Scope at(r, "buttons");
        readButtons(j["buttons"], map, r);
    }
    if (j.contains("axes")) {
        FieldReader::Scope at(r, "axes");
        readAxes(j["axes"], map, r);
    }
    if (j.contains("navigation")) {
        FieldReader::Scope at(r, "navigation");
        readNavigation(j["navigation"], map, r);
    }
    if (j.contains("triggerPressPoint"))
        map.triggerPressPoint = readNumber(j["triggerPressPoint"], "triggerPressPoint", 0.05f, 1.0f, r);
    if (j.contains("touch")) {
        FieldReader::Scope at(r, "touch");
        map.touch = readTouch(j["touch"], r);
    }
    return map;
}

InputMap readInputMap(const std::filesystem::path& path, const std::string& displayName) {
    // A missing file gives a default InputMap and a warning; a file that exists but holds a wrong
    // key or value goes to the parser's `fail` instead.
    if (!std::filesystem::exists(path)) {
        Log::warning("Input: " + displayName + " is missing, so no key, button or touch does anything");
        return InputMap{};
    }
    return parseInputMap(readJsonFile(path, displayName), displayName);
}

}  // namespace sl
