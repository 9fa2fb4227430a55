// The desktop settings of the profile reach the window and the input layer, and the window's own
// fullscreen keys reach the profile.

#include "DesktopSettings.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include "flow/ProfileKeys.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/render/RenderWorld.hpp"
#include "support/OffscreenFrame.hpp"

namespace sl {
namespace {

struct TuningCase {
    const char* label;
    float mouse;  ///< "Senstivity"; 0: absent
    float pad;    ///< "PadSensitivity"; 0: absent
    bool invert;
    LookTuning expected;
};

class LookTuningFromProfile : public ::testing::TestWithParam<TuningCase> {};

// The yaw multiplies every device by the mouse sensitivity, so the pad's share divides it out: the
// stick's turn rate then follows the pad's setting alone.
TEST_P(LookTuningFromProfile, LeavesThePadItsOwnSensitivity) {
    const TuningCase& c = GetParam();
    MemoryPrefStore prefs;
    // A zero is not written at all, so lookTuningFor meets a missing key and has to use its
    // default.
    if (c.mouse > 0.0f) profile::set(prefs, profile::Senstivity, c.mouse);
    if (c.pad > 0.0f) profile::set(prefs, profile::PadSensitivity, c.pad);
    profile::set(prefs, profile::InvertLook, c.invert);
    const LookTuning tuning = lookTuningFor(prefs);
    EXPECT_FLOAT_EQ(tuning.padScale.x, c.expected.padScale.x);
    EXPECT_FLOAT_EQ(tuning.padScale.y, c.expected.padScale.y);
    EXPECT_EQ(tuning.invertY, c.expected.invertY);
}

// The expected figures fit x = pad / mouse and y = pad / 2, with an absent setting counting as 2.
// A pad of 4 alone gives 4 / 2 on both axes; a mouse of 4 alone gives x = 2 / 4 = 0.5 and leaves y
// at 1; a mouse of 3 with a pad of 6 gives x = 2 and y = 3.
INSTANTIATE_TEST_SUITE_P(Cases, LookTuningFromProfile,
                         ::testing::Values(TuningCase{"fresh_profile", 0.0f, 0.0f, false, {{1.0f, 1.0f}, false}},
                                           TuningCase{"faster_pad", 0.0f, 4.0f, false, {{2.0f, 2.0f}, false}},
                                           TuningCase{
                                               "faster_mouse_leaves_the_pad", 4.0f, 0.0f, false, {{0.5f, 1.0f}, false}},
                                           TuningCase{"both", 3.0f, 6.0f, true, {{2.0f, 3.0f}, true}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(WindowFromProfile, OpensAsTheProfileAsks) {
    MemoryPrefStore prefs;
    // An empty profile has to give a window that is not fullscreen and has vsync on.
    EXPECT_FALSE(windowFor(prefs).fullscreen);
    EXPECT_TRUE(windowFor(prefs).vsync);
    profile::set(prefs, profile::Fullscreen, true);
    profile::set(prefs, profile::VSync, false);
    WindowDef base;
    // The title is no profile setting, so it shows that fields of the base definition pass through
    // unchanged.
    base.title = "kept";
    const WindowDef def = windowFor(prefs, base);
    EXPECT_TRUE(def.fullscreen);
    EXPECT_FALSE(def.vsync);
    EXPECT_EQ(def.title, "kept");
}

// Zeroing the event leaves it without modifiers and not marked as a key repeat, so it stands for a
// plain first press.
SDL_Event f11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    return e;
}

TEST(DesktopSettings, FullscreenFollowsTheProfileAndF11IsWrittenBack) {
    RenderWorld world;
    test::OffscreenFrame frame(world, 64, 48);
    // The settings act on a real window and renderer, so a machine that cannot open them skips the
    // test instead of failing it.
    if (!frame.open()) GTEST_SKIP() << "no OpenGL context here: " << frame.error();
    MemoryPrefStore prefs;
    InputSystem input(InputMap{});
    DesktopSettings settings(prefs, frame.window(), frame.renderer(), input);

    profile::set(prefs, profile::Fullscreen, true);
    settings.apply();
    EXPECT_TRUE(frame.window().fullscreen());
    // The window changes itself here while the profile still says fullscreen. The next apply has
    // to see that the window moved away from what was last applied, and store that instead of
    // forcing the old value back.
    ASSERT_TRUE(frame.window().handle(f11()));
    settings.apply();
    EXPECT_FALSE(frame.window().fullscreen()) << "the profile undid the player's F11";
    EXPECT_FALSE(profile::get(prefs, profile::Fullscreen));
    // Once window and profile agree, another apply must change nothing; the value just written
    // back may not pass for a new wish of the profile.
    settings.apply();
    EXPECT_FALSE(frame.window().fullscreen());
}

}  // namespace
}  // namespace sl
