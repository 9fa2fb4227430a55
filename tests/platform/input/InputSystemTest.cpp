// The input system turns SDL events into the virtual names the game reads, through the input map.
// Events are built by hand, so no SDL subsystem is started.

#include "platform/input/InputSystem.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/InputTestSupport.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace sl {
namespace {

using test::keyEvent;
using test::mouseButton;
using test::mouseMotion;
using test::mouseWheel;
using test::padAxis;
using test::padButton;

// Sends SDL events to an input system that runs on this small map, whose round numbers let the
// expected values be worked out by hand. Events change the state held in the system; beginFrame
// then lays that state into a VirtualInput, whose own beginFrame samples it for the getters.
// Pointer events, navigation steps and text take another path: they queue up as events arrive and
// are emptied by the take calls, with no frame needed. Look input also depends on the cursor lock,
// which takes effect at a beginFrame. The last tests swap this map for the shipped one.
constexpr const char* kTestMap = R"({
  "buttons": {
    "Fire1": ["mouse:left", "pad:righttrigger"],
    "Aim": ["mouse:right", "pad:lefttrigger"],
    "Jump": ["key:Space", "pad:a"],
    "NextWeapon": ["mouse:wheeldown"],
    "PreviousWeapon": ["mouse:wheelup"]
  },
  "triggerPressPoint": 0.5,
  "axes": {
    "Horizontal": {"negative": ["key:A"], "positive": ["key:D"], "pad": "leftx", "deadZone": 0.2},
    "Vertical": {"negative": ["key:S"], "positive": ["key:W"], "pad": "lefty", "deadZone": 0.2},
    "Mouse X": {"mouse": "x", "mouseScale": 0.5, "pad": "rightx", "deadZone": 0.1, "padRate": 10},
    "Mouse Y": {"mouse": "y", "mouseScale": 0.5}
  },
  "navigation": {"Up": ["key:Up", "pad:dpup"], "Submit": ["key:Return", "pad:a"], "Back": ["key:Escape", "pad:b"]},
  "touch": {"stickRest": [0.2, 0.8], "stickRadius": 0.1, "lookScale": 10,
            "buttons": [{"input": "Fire1", "centre": [0.9, 0.5], "radius": 0.1}]}
})";

class InputSystemTest : public ::testing::Test {
protected:
    // The window size is needed because fingers report positions as fractions of the window: 0.5
    // across 800 pixels is 400.
    InputSystemTest() : system_(parseInputMap(nlohmann::json::parse(kTestMap), "test-map.json")) {
        system_.setWindowSize(Vec2(800.0f, 600.0f));
    }

    void send(const SDL_Event& event) { system_.handleEvent(event); }
    /// What the program does before each engine step, then the engine's own sampling.
    void frame(double seconds = 1.0 / 60.0) {
        // Must come before the sampling below, or the getters would not see the events just sent.
        // The seconds only matter for what works by rate, such as looking with a stick.
        system_.beginFrame(input_, seconds);
        input_.beginFrame();
    }
    Vec2 move() const { return {input_.getAxis(InputName{"Horizontal"}), input_.getAxis(InputName{"Vertical"})}; }
    Vec2 look() const { return {input_.getAxis(InputName{"Mouse X"}), input_.getAxis(InputName{"Mouse Y"})}; }
    /// What play does: the look asks for a captured cursor, which holds from the next frame on.
    void captureCursor() { holdCursor(CursorLock::Locked); }
    // The frame is part of the request: the system picks up the lock in beginFrame, so motion sent
    // before that is still judged by the old lock.
    void holdCursor(CursorLock lock) {
        input_.setCursorLock(lock);
        frame();
    }

    InputSystem system_;
    VirtualInput input_;
};

// Keys that are down together, and the movement they give with x to the right and y forward.
struct KeysCase {
    const char* label;
    std::vector<SDL_Scancode> held;
    Vec2 expected;
};

class HeldKeys : public InputSystemTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(HeldKeys, GiveTheMovementAxes) {
    for (SDL_Scancode key : GetParam().held)
        send(keyEvent(key, true));
    frame();
    EXPECT_EQ(move(), GetParam().expected);
}

// Each axis is summed by itself. W and D give (1, 1), which is not shortened to length one, and
// with W, S and D the first two cancel, leaving (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Wasd, HeldKeys,
    ::testing::Values(KeysCase{"forward", {SDL_SCANCODE_W}, {0, 1}}, KeysCase{"back", {SDL_SCANCODE_S}, {0, -1}},
                      KeysCase{"left", {SDL_SCANCODE_A}, {-1, 0}},
                      KeysCase{"diagonal", {SDL_SCANCODE_D, SDL_SCANCODE_W}, {1, 1}},
                      KeysCase{"opposing_cancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
                      KeysCase{"three_keys", {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_D}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputSystemTest, ReleasedKeyStopsTheAxisNextFrame) {
    send(keyEvent(SDL_SCANCODE_D, true));
    frame();
    send(keyEvent(SDL_SCANCODE_D, false));
    frame();
    // Keys hold no value of their own after the release: the axis drops straight to zero, without
    // easing out.
    EXPECT_EQ(move(), Vec2(0.0f));
}

TEST_F(InputSystemTest, MouseMotionIsThisFramesDeltaWithUpPositive) {
    captureCursor();
    send(mouseMotion(10, 10, 4, -2));
    send(mouseMotion(12, 9, 2, -4));
    frame();
    // The two events add up to 4 + 2 = 6 across, and the scale of 0.5 makes 3. Down the screen
    // they add up to -2 - 4 = -6; SDL counts downward as positive, so the sign is turned and the
    // result is 3 as well.
    EXPECT_FLOAT_EQ(input_.getAxis(InputName{"Mouse X"}), 3.0f);
    EXPECT_FLOAT_EQ(input_.getAxis(InputName{"Mouse Y"}), 3.0f);
    // A frame without motion events, which must read zero since the movement was used up by the
    // frame before.
    frame();
    EXPECT_EQ(input_.getAxis(InputName{"Mouse X"}), 0.0f) << "the delta must not stick";
    EXPECT_EQ(input_.getAxis(InputName{"Mouse Y"}), 0.0f);
}

// The raw value is a fraction of full deflection, from -1 to 1, before the dead zone is applied.
struct StickCase {
    SDL_GameControllerAxis axis;
    float raw;
    Vec2 expected;
};

class StickValues : public InputSystemTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickValues, PassTheDeadZoneAndStretch) {
    send(padAxis(GetParam().axis, GetParam().raw));
    frame();
    // What lies beyond the dead zone is stretched to the full range: 0.6 gives (0.6 - 0.2) / (1 -
    // 0.2) = 0.5. The tolerance covers the rounding to SDL's 16-bit axis values.
    EXPECT_NEAR(move().x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(move().y, GetParam().expected.y, 1e-3f);
}

// The edge of the dead zone, 0.2, still gives zero, so the axis starts without a jump. The last
// row shows the vertical sign: SDL reports a stick pushed up as negative, and the axis reads +1.
INSTANTIATE_TEST_SUITE_P(DeadZone, StickValues,
                         ::testing::Values(StickCase{SDL_CONTROLLER_AXIS_LEFTX, 0.1f, {0, 0}},
                                           StickCase{SDL_CONTROLLER_AXIS_LEFTX, 0.2f, {0, 0}},
                                           StickCase{SDL_CONTROLLER_AXIS_LEFTX, 0.6f, {0.5f, 0}},
                                           StickCase{SDL_CONTROLLER_AXIS_LEFTX, -0.6f, {-0.5f, 0}},
                                           StickCase{SDL_CONTROLLER_AXIS_LEFTX, 1.0f, {1, 0}},
                                           StickCase{SDL_CONTROLLER_AXIS_LEFTY, -1.0f, {0, 1}}));

TEST_F(InputSystemTest, StickAndKeysTakeTheStrongerValue) {
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.6f));
    send(keyEvent(SDL_SCANCODE_D, true));
    frame();
    // The stick alone would give -0.5 and the key gives +1. The value further from zero wins; a
    // sum would have given 0.5.
    EXPECT_EQ(move().x, 1.0f);
}

TEST_F(InputSystemTest, RightStickTurnsAtItsRateAndHoldsWhileHeld) {
    captureCursor();
    send(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f));
    // At full deflection the rate of 10 per second over 0.1 seconds gives 1.0. The next frame
    // lasts 0.05 seconds and gives 0.5.
    frame(0.1);
    EXPECT_NEAR(input_.getAxis(InputName{"Mouse X"}), 1.0f, 1e-3f);
    // No new event is sent: SDL reports an axis only when it changes, so the system has to
    // remember the deflection for as long as it is held.
    frame(0.05);
    EXPECT_NEAR(input_.getAxis(InputName{"Mouse X"}), 0.5f, 1e-3f);
}

TEST_F(InputSystemTest, TriggersAreButtonsFromThePressPoint) {
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f));
    frame();
    EXPECT_FALSE(input_.getButton(InputName{"Fire1"}));
    // Below the press point of 0.5 the axis reads 0, not 0.4, and above it 1, not 0.8: a trigger
    // bound as a button has no values in between.
    EXPECT_EQ(input_.getAxis(InputName{"Fire1"}), 0.0f);
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f));
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f));
    frame();
    EXPECT_TRUE(input_.getButtonDown(InputName{"Fire1"}));
    EXPECT_EQ(input_.getAxis(InputName{"Fire1"}), 1.0f) << "the guns read the fire input as an axis";
    EXPECT_TRUE(input_.getButton(InputName{"Aim"}));
    EXPECT_EQ(input_.getAxis(InputName{"Aim"}), 1.0f);
}

// A press and a release of one control that arrive before the same frame, and the button they
// should drive.
struct TapCase {
    const char* label;
    SDL_Event press;
    SDL_Event release;
    const char* button;
};

class TapBetweenFrames : public InputSystemTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapBetweenFrames, IsHeldForOneFrame) {
    send(GetParam().press);
    send(GetParam().release);
    // By now the control is already up again. The press must be remembered until a frame has shown
    // it, or a quick tap on a slow frame would be lost.
    frame();
    EXPECT_TRUE(input_.getButtonDown(InputName{GetParam().button}));
    EXPECT_TRUE(input_.getButton(InputName{GetParam().button}));
    // The release is held back to this frame, so the game sees a proper down and then an up.
    frame();
    EXPECT_TRUE(input_.getButtonUp(InputName{GetParam().button}));
    EXPECT_FALSE(input_.getButton(InputName{GetParam().button}));
}

INSTANTIATE_TEST_SUITE_P(EachDevice, TapBetweenFrames,
                         ::testing::Values(TapCase{"key", keyEvent(SDL_SCANCODE_SPACE, true),
                                                   keyEvent(SDL_SCANCODE_SPACE, false), "Jump"},
                                           TapCase{"mouse", mouseButton(SDL_BUTTON_LEFT, true),
                                                   mouseButton(SDL_BUTTON_LEFT, false), "Fire1"},
                                           TapCase{"pad", padButton(SDL_CONTROLLER_BUTTON_A, true),
                                                   padButton(SDL_CONTROLLER_BUTTON_A, false), "Jump"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The outer list has one entry per frame and the inner one the events before that frame. Both
// counts are totals over the whole run.
struct WheelCase {
    const char* label;
    std::vector<std::vector<SDL_Event>> turnsPerFrame;  ///< the wheel events before each frame
    int nextPresses;
    int previousPresses;
};

class WheelNotches : public InputSystemTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelNotches, PressOncePerNotch) {
    int next = 0;
    int previous = 0;
    // Counts down edges, not held frames, so a notch that kept its button down for two frames
    // would still count once.
    const auto countPresses = [&] {
        next += input_.getButtonDown(InputName{"NextWeapon"}) ? 1 : 0;
        previous += input_.getButtonDown(InputName{"PreviousWeapon"}) ? 1 : 0;
    };
    for (const std::vector<SDL_Event>& events : GetParam().turnsPerFrame) {
        for (const SDL_Event& event : events)
            send(event);
        frame();
        countPresses();
    }
    // Notches still queued come out in the frames that follow.
    for (int i = 0; i < 12; ++i) {
        frame();
        countPresses();
    }
    EXPECT_EQ(next, GetParam().nextPresses);
    EXPECT_EQ(previous, GetParam().previousPresses);
    EXPECT_FALSE(input_.getButton(InputName{"NextWeapon"})) << "the wheel holds nothing once its notches are out";
}

// Turns in opposite directions do not cancel: one notch up and two down give one PreviousWeapon
// and two NextWeapon. The flipped wheel is expected to press the same button as the plain notch
// up.
INSTANTIATE_TEST_SUITE_P(
    UpAndDown, WheelNotches,
    ::testing::Values(WheelCase{"one_up", {{mouseWheel(1)}}, 0, 1}, WheelCase{"one_down", {{mouseWheel(-1)}}, 1, 0},
                      WheelCase{"three_in_one_event", {{mouseWheel(-3)}}, 3, 0},
                      WheelCase{"two_events_between_frames", {{mouseWheel(1), mouseWheel(1)}}, 0, 2},
                      WheelCase{"a_notch_in_each_frame", {{mouseWheel(-1)}, {mouseWheel(-1)}, {mouseWheel(-1)}}, 3, 0},
                      WheelCase{"both_ways", {{mouseWheel(1), mouseWheel(-2)}}, 2, 1},
                      WheelCase{"flipped_wheel", {{mouseWheel(1, true)}}, 0, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputSystemTest, HeldButtonGivesOneDownAndOneUp) {
    send(keyEvent(SDL_SCANCODE_SPACE, true));
    frame();
    EXPECT_TRUE(input_.getButtonDown(InputName{"Jump"}));
    // The third argument marks the event as a key repeat, which SDL sends while a key stays down.
    send(keyEvent(SDL_SCANCODE_SPACE, true, true));
    frame();
    EXPECT_TRUE(input_.getButton(InputName{"Jump"}));
    EXPECT_FALSE(input_.getButtonDown(InputName{"Jump"})) << "a key repeat is no new press";
    send(keyEvent(SDL_SCANCODE_SPACE, false));
    frame();
    EXPECT_TRUE(input_.getButtonUp(InputName{"Jump"}));
}

TEST_F(InputSystemTest, LostFocusAndRemovedPadLetGo) {
    send(keyEvent(SDL_SCANCODE_W, true));
    // The last argument is the id of the pad. The removal event below carries the same 7, which
    // ties the held button to the pad that goes away.
    send(padButton(SDL_CONTROLLER_BUTTON_A, true, 7));
    frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    send(removed);
    frame();
    EXPECT_EQ(move(), Vec2(0.0f));
    // The lost button ends with a normal up edge, so code waiting for the release still gets it.
    EXPECT_TRUE(input_.getButtonUp(InputName{"Jump"}));
}

// Steps come out in order of arrival, one per fresh press. The repeated Up, the unbound Q and the
// release of pad B add nothing, which leaves six steps from nine events.
TEST_F(InputSystemTest, KeysAndPadButtonsNavigateTheUi) {
    send(keyEvent(SDL_SCANCODE_UP, true));
    send(keyEvent(SDL_SCANCODE_UP, true, true));
    send(keyEvent(SDL_SCANCODE_RETURN, true));
    send(keyEvent(SDL_SCANCODE_Q, true));
    send(keyEvent(SDL_SCANCODE_ESCAPE, true));
    send(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
    send(padButton(SDL_CONTROLLER_BUTTON_A, true));
    send(padButton(SDL_CONTROLLER_BUTTON_B, true));
    send(padButton(SDL_CONTROLLER_BUTTON_B, false));
    EXPECT_EQ(system_.takeNavigation(),
              (std::vector<UiNavigation>{UiNavigation::Up, UiNavigation::Submit, UiNavigation::Back, UiNavigation::Up,
                                         UiNavigation::Submit, UiNavigation::Back}));
    // Taking the steps empties the queue, so a step cannot act twice.
    EXPECT_TRUE(system_.takeNavigation().empty());
}

TEST_F(InputSystemTest, TypedTextComesWithBackspaces) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is two characters in three bytes, as the second takes two bytes in UTF-8. It must
    // pass through whole.
    SDL_strlcpy(text.text.text, "h\xc3\xa9", sizeof(text.text.text));
    send(text);
    send(keyEvent(SDL_SCANCODE_BACKSPACE, true));
    // Unlike a navigation step, a repeated Backspace counts, so holding the key goes on deleting.
    // Each one is added as \b after the text, in the order it arrived.
    send(keyEvent(SDL_SCANCODE_BACKSPACE, true, true));
    EXPECT_EQ(system_.takeText(), "h\xc3\xa9\b\b");
    EXPECT_EQ(system_.takeText(), "");
}

TEST_F(InputSystemTest, MouseAndFingersBecomePointerEvents) {
    send(mouseButton(SDL_BUTTON_LEFT, true, 10, 20));
    send(mouseButton(SDL_BUTTON_RIGHT, true, 10, 20));
    // SDL can make mouse events out of touches and marks them with this id. Letting them through
    // would report the same finger twice.
    send(mouseMotion(5, 5, 1, 1, SDL_TOUCH_MOUSEID));
    send(test::finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
    const std::vector<PointerEvent> events = system_.takePointerEvents();
    ASSERT_EQ(events.size(), 2u) << "only the left button points; mouse events made from touches are dropped";
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_FALSE(events[0].touch);
    EXPECT_EQ(events[0].position, Vec2(10, 20));
    // A finger keeps SDL's id, while the mouse is pointer 0. Its position is scaled to pixels: 0.5
    // of 800 is 400 and 0.25 of 600 is 150.
    EXPECT_EQ(events[1].id, 42);
    EXPECT_TRUE(events[1].touch);
    EXPECT_EQ(events[1].position, Vec2(400, 150));
    frame();
    // The shared pointer position follows the latest event, here the finger. Having taken the
    // queued events before the frame does not change it.
    EXPECT_EQ(input_.pointer(), Vec2(400, 150));
    EXPECT_TRUE(system_.takePointerEvents().empty());
}

TEST_F(InputSystemTest, TouchControlsShowOnlyWhileTouchIsInUse) {
    system_.touchControls().setEnabled(true);
    // Draws into a new list on every call, so the answer depends only on the state at that moment.
    auto drawn = [this] {
        UiDrawList list;
        system_.touchControls().draw(list);
        return !list.quads.empty();
    };
    EXPECT_FALSE(drawn()) << "nothing touched yet";
    send(test::finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f));
    EXPECT_EQ(system_.lastDevice(), InputDevice::Touch);
    EXPECT_TRUE(drawn());
    send(mouseMotion(3, 3, 1, 0));
    EXPECT_FALSE(drawn()) << "hidden while the mouse is in use";
    // Movement of a finger that is already down is enough to bring the controls back; no new touch
    // is needed.
    send(test::finger(SDL_FINGERMOTION, 1, 0.15f, 0.5f));
    EXPECT_TRUE(drawn());
    // The deflection of 0.1 lies inside the dead zone, so the last device stays Touch. The button
    // press that follows does switch it.
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f));
    EXPECT_TRUE(drawn()) << "a drifting stick is not a player picking up the gamepad";
    send(padButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(system_.lastDevice(), InputDevice::Gamepad);
    EXPECT_FALSE(drawn());
    system_.touchControls().setEnabled(false);
    // A new touch would show the controls again, but being disabled wins over the device in use.
    send(test::finger(SDL_FINGERDOWN, 2, 0.1f, 0.5f));
    EXPECT_FALSE(drawn()) << "disabled outside play";
}

TEST_F(InputSystemTest, TouchStickFeedsTheSameAxes) {
    system_.touchControls().setEnabled(true);
    send(test::finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f));
    // The stick radius is 0.1 of the window height, so 60 pixels, and the finger moves 30. The
    // pad's dead zone is not applied here: it would have given 0.375.
    send(test::finger(SDL_FINGERMOTION, 1, 0.1f + 30.0f / 800.0f, 0.5f));
    frame();
    EXPECT_NEAR(move().x, 0.5f, 1e-3f) << "30 of 60 pixels of stick radius";
}

// The lock is set a frame before the events are sent; look is what the two mouse axes should read
// after them.
struct FreeCursorCase {
    const char* what;
    CursorLock lock;
    std::vector<SDL_Event> events;
    Vec2 look;
};

// Each row once turned the view while the pointer belonged to a panel or a HUD button (or kept
// that turn for the moment play resumed), or stopped a look that should have turned it.
TEST_F(InputSystemTest, TheMouseAndSticksLookOnlyWithTheCursorCapturedAndTouchLookAlways) {
    // With the lock on, a motion of (4, -2) at scale 0.5 gives (2, 1), and the full stick gives 10
    // / 60 = 1/6 in one frame. The touch drag covers 60 of the 600 pixels of window height, and
    // 0.1 times the look scale of 10 gives 1, whatever the lock is.
    const FreeCursorCase cases[] = {
        {"captured: the mouse looks", CursorLock::Locked, {mouseMotion(5, 5, 4, -2)}, {2.0f, 1.0f}},
        {"captured: the stick looks",
         CursorLock::Locked,
         {padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)},
         {1.0f / 6.0f, 0}},
        {"freed in play: the mouse points", CursorLock::Confined, {mouseMotion(5, 5, 4, -2)}, {0, 0}},
        {"freed in play: the stick stays still",
         CursorLock::Confined,
         {padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)},
         {0, 0}},
        {"free on a panel: the mouse points", CursorLock::None, {mouseMotion(5, 5, 4, -2)}, {0, 0}},
        {"free on a panel: a touch drag still looks",
         CursorLock::None,
         {test::finger(SDL_FINGERDOWN, 1, 0.8f, 0.5f), test::finger(SDL_FINGERMOTION, 1, 0.8f + 60.0f / 800.0f, 0.5f)},
         {1.0f, 0}},
    };
    for (const FreeCursorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new system for each row, so a stick or finger still held in one row cannot leak into
        // the next.
        InputSystem system(parseInputMap(nlohmann::json::parse(kTestMap), "test-map.json"));
        system.setWindowSize(Vec2(800.0f, 600.0f));
        system.touchControls().setEnabled(true);
        VirtualInput input;
        input.setCursorLock(c.lock);
        // Makes the lock known before the events arrive. Without this frame the captured rows
        // would be judged as if no lock had been asked for.
        system.beginFrame(input, 1.0 / 60.0);
        for (const SDL_Event& e : c.events)
            system.handleEvent(e);
        system.beginFrame(input, 1.0 / 60.0);
        input.beginFrame();
        EXPECT_NEAR(input.getAxis(InputName{"Mouse X"}), c.look.x, 1e-4f);
        EXPECT_NEAR(input.getAxis(InputName{"Mouse Y"}), c.look.y, 1e-4f);
    }
}

TEST_F(InputSystemTest, MotionMadeWhileTheCursorWasFreeIsNotTurnedOnceItIsCaptured) {
    holdCursor(CursorLock::None);
    // At scale 0.5 this would turn the view by 20 if it were kept until the capture.
    send(mouseMotion(300, 200, 40, 0));  // toward the Resume button
    captureCursor();
    EXPECT_EQ(look(), Vec2(0.0f));
    // Small motion after the capture: 2 at scale 0.5 gives the 1 expected below.
    send(mouseMotion(302, 200, 2, 0));
    frame();
    EXPECT_FLOAT_EQ(look().x, 1.0f) << "captured, the mouse looks again";
    send(keyEvent(SDL_SCANCODE_D, true));
    // Changes the lock while D is down. Only the look depends on the cursor, so the move axis
    // still reads the key.
    holdCursor(CursorLock::Confined);
    EXPECT_EQ(move().x, 1.0f) << "the keys move on whatever the cursor does";
}

// Scripted values hold until the script changes them; devices are laid over them, the stronger
// value winning.
TEST_F(InputSystemTest, ScriptedAndDeviceValuesCombine) {
    input_.setAxis(InputName{"Horizontal"}, 0.3f);
    send(keyEvent(SDL_SCANCODE_D, true));
    frame();
    EXPECT_EQ(move().x, 1.0f);
    send(keyEvent(SDL_SCANCODE_D, false));
    frame();
    EXPECT_FLOAT_EQ(move().x, 0.3f) << "the scripted value holds";
    input_.setAxis(InputName{"Horizontal"}, -0.8f);
    // After the dead zone the stick gives 0.5, which loses to the scripted -0.8: strength is the
    // distance from zero, whatever the sign.
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f));
    frame();
    EXPECT_FLOAT_EQ(move().x, -0.8f);

    // Script and key now hold the same button. It counts as held while either does, so letting go
    // of the key alone must give no up edge.
    input_.setButton(InputName{"Jump"}, true);
    send(keyEvent(SDL_SCANCODE_SPACE, true));
    frame();
    send(keyEvent(SDL_SCANCODE_SPACE, false));
    frame();
    EXPECT_TRUE(input_.getButton(InputName{"Jump"})) << "the script still holds it";
    EXPECT_FALSE(input_.getButtonUp(InputName{"Jump"}));
    // The last holder lets go, and only now does the up edge come.
    input_.setButton(InputName{"Jump"}, false);
    frame();
    EXPECT_TRUE(input_.getButtonUp(InputName{"Jump"}));
}

TEST_F(InputSystemTest, ScriptedPressReadsAsAxisToo) {
    // A button name can also be read as an axis, 0 or 1, whether a device or a script presses it.
    input_.setButton(InputName{"Fire1"}, true);
    frame();
    EXPECT_EQ(input_.getAxis(InputName{"Fire1"}), 1.0f);
}

TEST_F(InputSystemTest, CursorRequestsAreKeptWithoutAWindow) {
    input_.setCursorLock(CursorLock::Locked);
    input_.setCursorVisible(false);
    // The fixture attaches no window, so the requests must survive a frame in input_ by
    // themselves.
    frame();
    EXPECT_EQ(input_.cursorLock(), CursorLock::Locked);
    EXPECT_FALSE(input_.cursorVisible());
}

// One event on the shipped map and the full set of buttons it should hold.
struct ShippedCase {
    const char* label;
    SDL_Event event;
    std::set<std::string> buttons;
};

// Not based on InputSystemTest, whose system runs on the small test map; the body builds its own
// system instead.
class ShippedBindings : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedBindings, HoldTheirVirtualButtons) {
    InputSystem system(test::shippedInputMap());
    VirtualInput input;
    system.handleEvent(GetParam().event);
    system.beginFrame(input, 1.0 / 60.0);
    input.beginFrame();
    std::set<std::string> held;
    // Goes through all virtual buttons and compares whole sets, so a control that also drives a
    // second button by mistake fails the case.
    for (std::string_view name : virtualButtonNames())
        if (input.getButton(InputName{name})) held.emplace(name);
    EXPECT_EQ(held, GetParam().buttons);
}

// Escape is the one control here that drives two buttons, while the pad's back button gives Back
// alone. The number row runs on past 9: 0, minus and equals select weapons 10 to 12.
INSTANTIATE_TEST_SUITE_P(
    KeyboardMouseAndPad, ShippedBindings,
    ::testing::Values(ShippedCase{"space", keyEvent(SDL_SCANCODE_SPACE, true), {"Jump"}},
                      ShippedCase{"c", keyEvent(SDL_SCANCODE_C, true), {"Crouch"}},
                      ShippedCase{"shift", keyEvent(SDL_SCANCODE_LSHIFT, true), {"Sprint"}},
                      ShippedCase{"r", keyEvent(SDL_SCANCODE_R, true), {"Reload"}},
                      ShippedCase{"v", keyEvent(SDL_SCANCODE_V, true), {"Melee"}},
                      ShippedCase{"escape", keyEvent(SDL_SCANCODE_ESCAPE, true), {"Escape", "Back"}},
                      ShippedCase{"p", keyEvent(SDL_SCANCODE_P, true), {"Pause"}},
                      ShippedCase{"left_button", mouseButton(SDL_BUTTON_LEFT, true), {"Fire1"}},
                      ShippedCase{"right_button", mouseButton(SDL_BUTTON_RIGHT, true), {"Aim"}},
                      ShippedCase{"right_trigger", padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f), {"Fire1"}},
                      ShippedCase{"left_trigger", padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f), {"Aim"}},
                      ShippedCase{"pad_start", padButton(SDL_CONTROLLER_BUTTON_START, true), {"Pause"}},
                      ShippedCase{"pad_back", padButton(SDL_CONTROLLER_BUTTON_BACK, true), {"Back"}},
                      ShippedCase{"g", keyEvent(SDL_SCANCODE_G, true), {"Grenade"}},
                      ShippedCase{"pad_y", padButton(SDL_CONTROLLER_BUTTON_Y, true), {"Grenade"}},
                      ShippedCase{"key_1", keyEvent(SDL_SCANCODE_1, true), {"Weapon1"}},
                      ShippedCase{"key_9", keyEvent(SDL_SCANCODE_9, true), {"Weapon9"}},
                      ShippedCase{"key_0", keyEvent(SDL_SCANCODE_0, true), {"Weapon10"}},
                      ShippedCase{"key_minus", keyEvent(SDL_SCANCODE_MINUS, true), {"Weapon11"}},
                      ShippedCase{"key_equals", keyEvent(SDL_SCANCODE_EQUALS, true), {"Weapon12"}},
                      ShippedCase{"wheel_down", mouseWheel(-1), {"NextWeapon"}},
                      ShippedCase{"wheel_up", mouseWheel(1), {"PreviousWeapon"}},
                      ShippedCase{"right_bumper", padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), {"NextWeapon"}},
                      ShippedCase{
                          "left_bumper", padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), {"PreviousWeapon"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ShippedInputMap, MovesWithWasdAndLooksWithTheMouse) {
    InputSystem system(test::shippedInputMap());
    VirtualInput input;
    input.setCursorLock(CursorLock::Locked);  // in play
    // A first frame with the lock set, since mouse motion that arrives before the capture does not
    // turn the view.
    system.beginFrame(input, 1.0 / 60.0);
    system.handleEvent(keyEvent(SDL_SCANCODE_W, true));
    system.handleEvent(keyEvent(SDL_SCANCODE_A, true));
    system.handleEvent(mouseMotion(0, 0, 10, 10));
    system.beginFrame(input, 1.0 / 60.0);
    input.beginFrame();
    EXPECT_EQ(input.getAxis(InputName{"Horizontal"}), -1.0f);
    EXPECT_EQ(input.getAxis(InputName{"Vertical"}), 1.0f);
    // Only the sign of the look is checked, so the shipped mouse scale can be tuned without
    // touching this test.
    EXPECT_GT(input.getAxis(InputName{"Mouse X"}), 0.0f);
    EXPECT_LT(input.getAxis(InputName{"Mouse Y"}), 0.0f) << "moving the mouse down looks down";
}

}  // namespace
}  // namespace sl
