// The input map is content: the shipped file reads, control names read back as written, and every
// fault names the file and the JSON path of the faulty value.

#include "platform/input/InputMap.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/data/ContentError.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/InputTestSupport.hpp"

namespace sl {
namespace {

// Checks the two readers behind the input map: the parser for control names and the reader for the
// JSON file. Names are parsed and formatted again, and the result is compared with one canonical
// spelling. Faulty maps are written to a temporary file and read through readInputMap, which
// reports a problem by throwing a ContentError that carries the fault, the file and the JSON path.
// The shipped map is checked against the lists of virtual names, so a name added in code without
// an entry in the map fails here.
TEST(ShippedInputMap, ReadsAndBindsEveryVirtualName) {
    const InputMap map = test::shippedInputMap();
    for (std::string_view name : virtualButtonNames())
        EXPECT_TRUE(map.buttons.contains(name)) << name;
    for (std::string_view name : virtualAxisNames())
        EXPECT_TRUE(map.axes.contains(name)) << name;
    EXPECT_EQ(map.navigation.size(), 6u);
    // Fire and aim are the HUD's own buttons, which the auto-fire switch hides.
    EXPECT_EQ(map.touch.buttons.size(), 4u) << "jump, crouch, reload, melee";
}

// Text is what a person may write and canonical is what the program writes back. They differ where
// case is ignored on reading: "key:left shift" comes back as "key:Left Shift".
struct NameCase {
    const char* text;
    DeviceInput expected;
    const char* canonical;
};

class ControlNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ControlNames, ReadAndWriteBack) {
    const DeviceInputParse parsed = parseDeviceInput(GetParam().text);
    // Must stop the test on failure, since front() below needs a parsed control.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.inputs.front(), GetParam().expected);
    EXPECT_EQ(formatDeviceInput(parsed.inputs.front()), GetParam().canonical);
}

// The wheel directions are controls with codes of their own, and a trigger is stored under its SDL
// axis, not as a pad button.
INSTANTIATE_TEST_SUITE_P(
    EachDevice, ControlNames,
    ::testing::Values(
        NameCase{"key:Space", {DeviceInput::Kind::Key, SDL_SCANCODE_SPACE}, "key:Space"},
        NameCase{"key:left shift", {DeviceInput::Kind::Key, SDL_SCANCODE_LSHIFT}, "key:Left Shift"},
        NameCase{"mouse:right", {DeviceInput::Kind::MouseButton, SDL_BUTTON_RIGHT}, "mouse:right"},
        NameCase{"mouse:WheelUp", {DeviceInput::Kind::MouseWheel, DeviceInput::kWheelUp}, "mouse:wheelup"},
        NameCase{"mouse:wheeldown", {DeviceInput::Kind::MouseWheel, DeviceInput::kWheelDown}, "mouse:wheeldown"},
        NameCase{"pad:a", {DeviceInput::Kind::PadButton, SDL_CONTROLLER_BUTTON_A}, "pad:a"},
        NameCase{"pad:righttrigger",
                 {DeviceInput::Kind::PadTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
                 "pad:righttrigger"}));

TEST(ControlNameList, RoundTripsAndRefusesUnknownNames) {
    const DeviceInputParse list = parseDeviceInputList("mouse:left,key:Return");
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_EQ(formatDeviceInputList(list.inputs), "mouse:left,key:Return");
    EXPECT_TRUE(parseDeviceInputList("").ok());
    // Each text breaks one rule: an unknown key, an empty element after the comma, a stick axis
    // used as a button, a sign before a trigger, an unknown device, and a name without its device
    // prefix.
    for (const char* bad : {"key:Nope", "mouse:left,", "pad:leftx", "pad:+righttrigger", "joystick:a", "Space"})
        EXPECT_FALSE(parseDeviceInputList(bad).ok()) << bad;
}

// The label also becomes part of the temporary file's name, so it must be unique and fit for a
// file name.
struct FaultCase {
    const char* label;
    const char* text;
    Fault fault;
    const char* jsonPath;
};

class InputMapFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from overwriting or removing
        // each other's files.
        file_ = std::filesystem::temp_directory_path() /
                ("strikeline-input-" + std::string(GetParam().label) + "-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the test reads it.
        std::ofstream(file_) << GetParam().text;
    }
    void TearDown() override { std::filesystem::remove(file_); }
    std::filesystem::path file_;
};

TEST_P(InputMapFault, IsReportedWithTheFileAndTheJsonPath) {
    try {
        // The first argument is the path to open, the second the name used in errors. The check on
        // file() below makes sure the temporary path does not show up there.
        readInputMap(file_, "content/input.json");
        // FAIL returns from the test, so it is reached only when the reader did not throw. Another
        // exception type is not caught here and fails the test by itself.
        FAIL() << "the faulty map was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), GetParam().fault) << e.what();
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
        EXPECT_EQ(e.file(), "content/input.json");
        EXPECT_NE(std::string(e.what()).find(faultName(GetParam().fault)), std::string::npos) << e.what();
    }
}

// An unknown name used as a JSON key is an UnknownField, while one used as a value is a
// MissingReference. A number out of range, such as 1.5 for a dead zone, and a missing required
// field both count as WrongType. List positions in the path start at zero, so /buttons/Jump/1 is
// the second control, key:Spacebar.
INSTANTIATE_TEST_SUITE_P(
    EachFault, InputMapFault,
    ::testing::Values(
        FaultCase{"bad_json", R"({"buttons": {)", Fault::BadJson, ""},
        FaultCase{"unknown_key", R"({"buttons": {"Jump": ["key:Space", "key:Spacebar"]}})", Fault::MissingReference,
                  "/buttons/Jump/1"},
        FaultCase{"unknown_button", R"({"buttons": {"Jumpp": ["key:Space"]}})", Fault::UnknownField, "/buttons/Jumpp"},
        FaultCase{"unknown_axis", R"({"axes": {"Strafe": {}}})", Fault::UnknownField, "/axes/Strafe"},
        FaultCase{"unknown_axis_field", R"({"axes": {"Horizontal": {"deadzone": 0.2}}})", Fault::UnknownField,
                  "/axes/Horizontal/deadzone"},
        FaultCase{"unknown_stick", R"({"axes": {"Horizontal": {"pad": "leftz"}}})", Fault::MissingReference,
                  "/axes/Horizontal/pad"},
        FaultCase{"dead_zone_range", R"({"axes": {"Vertical": {"deadZone": 1.5}}})", Fault::WrongType,
                  "/axes/Vertical/deadZone"},
        FaultCase{"controls_not_list", R"({"buttons": {"Jump": "key:Space"}})", Fault::WrongType, "/buttons/Jump"},
        FaultCase{"unknown_navigation", R"({"navigation": {"Forward": []}})", Fault::UnknownField,
                  "/navigation/Forward"},
        FaultCase{"touch_unknown_input",
                  R"({"touch": {"stickRest": [0, 0], "stickRadius": 0.1, "lookScale": 1,
                      "buttons": [{"input": "Shoot", "centre": [0, 0], "radius": 0.1}]}})",
                  Fault::MissingReference, "/touch/buttons/0/input"},
        FaultCase{"touch_missing_radius", R"({"touch": {"stickRest": [0, 0], "lookScale": 1}})", Fault::WrongType,
                  "/touch/stickRadius"},
        FaultCase{"unknown_top_level", R"({"keys": {}})", Fault::UnknownField, "/keys"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
