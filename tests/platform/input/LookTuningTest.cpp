// The player's look settings act where devices become the look axes: the pad's share is scaled
// alone, and an inverted look turns "Mouse Y" over for every device.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/InputMapping.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/InputTestSupport.hpp"

namespace sl {
namespace {

constexpr const char* kLookMap = R"({
  "buttons": {},
  "axes": {
    "Mouse X": {"mouse": "x", "mouseScale": 0.5, "pad": "rightx", "padRate": 10},
    "Mouse Y": {"mouse": "y", "mouseScale": 0.5, "pad": "righty", "padRate": 10}
  },
  "touch": {"stickRest": [0.2, 0.8], "stickRadius": 0.1, "lookScale": 10, "buttons": []}
})";

struct LookCase {
    const char* label;
    LookTuning tuning;
    std::vector<SDL_Event> events;
    Vec2 look;  ///< "Mouse X" and "Mouse Y" after one frame of 0.1 s
};

class LookTuningCase : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookTuningCase, ScalesThePadAloneAndTurnsThePitchOver) {
    const LookCase& c = GetParam();
    InputSystem system(parseInputMap(nlohmann::json::parse(kLookMap), "look-map.json"));
    VirtualInput input;
    system.setLookTuning(c.tuning);
    // The mouse and sticks look only under a captured cursor, as in play.
    input.setCursorLock(CursorLock::Locked);
    system.beginFrame(input, 0.1);
    input.beginFrame();
    for (const SDL_Event& e : c.events)
        system.handleEvent(e);
    system.beginFrame(input, 0.1);
    input.beginFrame();
    EXPECT_NEAR(input.getAxis(inputs::MouseX), c.look.x, 1e-4f);
    EXPECT_NEAR(input.getAxis(inputs::MouseY), c.look.y, 1e-4f);
}

using test::mouseMotion;
using test::padAxis;

INSTANTIATE_TEST_SUITE_P(
    Cases, LookTuningCase,
    ::testing::Values(
        LookCase{"untuned_stick", {}, {padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)}, {1.0f, 0.0f}},
        LookCase{"pad_scale_turns_the_stick_faster",
                 {.padScale = {2.0f, 0.5f}},
                 {padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f), padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)},
                 {2.0f, 0.5f}},
        LookCase{"pad_scale_leaves_the_mouse", {.padScale = {3.0f, 3.0f}}, {mouseMotion(0, 0, 4, -2)}, {2.0f, 1.0f}},
        LookCase{"invert_turns_the_mouse_pitch", {.invertY = true}, {mouseMotion(0, 0, 4, -2)}, {2.0f, -1.0f}},
        LookCase{"invert_turns_the_stick_pitch",
                 {.padScale = {1.0f, 2.0f}, .invertY = true},
                 {padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)},
                 {0.0f, -2.0f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LookTuning, InvertTurnsTheTouchLookOverToo) {
    InputSystem system(parseInputMap(nlohmann::json::parse(kLookMap), "look-map.json"));
    VirtualInput input;
    system.setWindowSize(Vec2(800.0f, 600.0f));
    system.touchControls().setEnabled(true);
    system.setLookTuning({.invertY = true});
    // A drag upwards on the look half, a tenth of the window's height.
    system.handleEvent(test::finger(SDL_FINGERDOWN, 1, 0.8f, 0.5f));
    system.handleEvent(test::finger(SDL_FINGERMOTION, 1, 0.8f, 0.4f));
    system.beginFrame(input, 0.1);
    input.beginFrame();
    EXPECT_LT(input.getAxis(inputs::MouseY), 0.0f) << "an upward drag looks down once inverted";
}

}  // namespace
}  // namespace sl
