// Rebinding asks the input system for the next control the player presses. That press belongs
// to the capture alone: it must not fire, jump or move the menu's selection on its way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.hpp"
#include "platform/input/InputTestSupport.hpp"

namespace sl {
namespace {

using test::keyEvent;
using test::mouseButton;
using test::padAxis;
using test::padButton;

// Feeds hand-built SDL events to an input system with the shipped map and checks who gets them
// while a capture is armed. captureNextControl arms it, handleEvent ends it on the first fresh
// press that can be bound, and takeCaptured hands the control over. The press is also withheld
// from the virtual buttons, the pointer events and the navigation steps until it is released or
// focus is lost. The tests therefore look at both outputs, the game's through input_ and the UI's
// through the queues of system_.
class InputCaptureTest : public ::testing::Test {
protected:
    InputCaptureTest() : system_(test::shippedInputMap()) { system_.setWindowSize(Vec2(800.0f, 600.0f)); }

    void send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events)
            system_.handleEvent(e);
    }
    // The order matters: the system first lays the device state into input_, which then samples
    // it. Only after both do the buttons reflect the events just sent.
    void frame() {
        system_.beginFrame(input_, 1.0 / 60.0);
        input_.beginFrame();
    }
    /// The virtual buttons held this frame, and whether the UI was given anything.
    std::vector<std::string> heldButtons() const {
        std::vector<std::string> held;
        for (std::string_view name : virtualButtonNames())
            if (input_.getButton(InputName{name})) held.emplace_back(name);
        return held;
    }
    // Anything but a pointer move counts, so a lone release is caught as well. Asking empties the
    // pointer queue; the navigation queue is emptied only when no press was found, as the second
    // operand is skipped otherwise.
    bool uiGotPressesOrSteps() {
        bool pressed = false;
        for (const PointerEvent& e : system_.takePointerEvents())
            pressed = pressed || e.kind != PointerEvent::Kind::Move;
        return pressed || !system_.takeNavigation().empty();
    }

    InputSystem system_;
    VirtualInput input_;
};

// One control on one device, with the events that press and release it. The press may hold several
// events, such as key repeats or the steps of a trigger pull, which must all count as one press.
struct CaptureCase {
    const char* label;
    std::vector<SDL_Event> press;
    std::vector<SDL_Event> release;
    const char* captured;  ///< the control's stored name
    const char* drives;    ///< a virtual button the control drives once the capture is over
};

class CapturedPress : public InputCaptureTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CapturedPress, IsTakenOnceAndReachesNeitherTheGameNorTheUiUntilReleased) {
    const CaptureCase& c = GetParam();
    system_.captureNextControl();
    EXPECT_TRUE(system_.capturing());
    frame();
    EXPECT_FALSE(system_.takeCaptured()) << "nothing pressed yet";

    send(c.press);
    frame();
    // The capture ends with the press itself, before the result is fetched, so capturing() is
    // already false while a control waits in takeCaptured().
    EXPECT_FALSE(system_.capturing());
    const std::optional<DeviceInput> taken = system_.takeCaptured();
    ASSERT_TRUE(taken);
    EXPECT_EQ(formatDeviceInput(*taken), c.captured);
    EXPECT_FALSE(system_.takeCaptured()) << "a capture is handed out once";
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one name.
    EXPECT_TRUE(heldButtons().empty()) << heldButtons().front();
    EXPECT_FALSE(uiGotPressesOrSteps());

    // Passing the release on would give the UI a button going up that it never saw go down.
    send(c.release);
    frame();
    EXPECT_TRUE(heldButtons().empty());
    EXPECT_FALSE(uiGotPressesOrSteps()) << "the release of a captured press is the capture's too";

    // With the capture over the same control plays again.
    send(c.press);
    frame();
    EXPECT_TRUE(input_.getButton(InputName{c.drives}));
    EXPECT_FALSE(system_.takeCaptured());
}

// The key case adds a repeat, which must be swallowed like the first press. The trigger case
// climbs through 0.3, 0.8 and 1.0, and the later steps must not count as a second press or reach
// Fire1.
INSTANTIATE_TEST_SUITE_P(Devices, CapturedPress,
                         ::testing::Values(CaptureCase{"key",
                                                       {keyEvent(SDL_SCANCODE_C, true),
                                                        keyEvent(SDL_SCANCODE_C, true, true)},
                                                       {keyEvent(SDL_SCANCODE_C, false)},
                                                       "key:C",
                                                       "Crouch"},
                                           CaptureCase{"mouse_button",
                                                       {mouseButton(SDL_BUTTON_LEFT, true, 10, 10)},
                                                       {mouseButton(SDL_BUTTON_LEFT, false, 10, 10)},
                                                       "mouse:left",
                                                       "Fire1"},
                                           CaptureCase{"pad_button",
                                                       {padButton(SDL_CONTROLLER_BUTTON_A, true)},
                                                       {padButton(SDL_CONTROLLER_BUTTON_A, false)},
                                                       "pad:a",
                                                       "Jump"},
                                           CaptureCase{"trigger",
                                                       {padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f),
                                                        padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f),
                                                        padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f)},
                                                       {padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f)},
                                                       "pad:righttrigger",
                                                       "Fire1"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputCaptureTest, EscapeCancelsWithoutGoingBack) {
    system_.captureNextControl();
    send({keyEvent(SDL_SCANCODE_ESCAPE, true)});
    frame();
    EXPECT_FALSE(system_.capturing());
    // Escape ends the capture with an empty result, so a caller tells a cancel from a capture by
    // capturing() being false and nothing to take.
    EXPECT_FALSE(system_.takeCaptured());
    EXPECT_TRUE(heldButtons().empty()) << "neither Back nor Escape: the menu stays where it is";
    EXPECT_FALSE(uiGotPressesOrSteps());
    // The release has to come first: it closes the cancelled press, and only the press after it is
    // a new one.
    send({keyEvent(SDL_SCANCODE_ESCAPE, false), keyEvent(SDL_SCANCODE_ESCAPE, true)});
    frame();
    EXPECT_TRUE(input_.getButton(InputName{"Back"})) << "the next Escape goes back as usual";
}

TEST_F(InputCaptureTest, WaitsThroughWhatCannotBeBoundOrWasHeldBefore) {
    // The pull and its frame come before the capture is armed, so the trigger counts as held when
    // the waiting starts.
    send({padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f)});
    frame();
    system_.captureNextControl();
    // A trigger already pulled is no new press; a mouse button without a name cannot be stored.
    send({padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9f), mouseButton(8, true), mouseButton(8, false)});
    frame();
    EXPECT_TRUE(system_.capturing());
    EXPECT_TRUE(input_.getButton(InputName{"Aim"})) << "the trigger held before the capture keeps aiming";
    // The capture is still armed after the ignored events and takes the first key that follows.
    send({keyEvent(SDL_SCANCODE_J, true)});
    frame();
    EXPECT_EQ(system_.takeCaptured(), (DeviceInput{DeviceInput::Kind::Key, SDL_SCANCODE_J}));
}

TEST_F(InputCaptureTest, CancellingOrReArmingDropsWhatWasCaptured) {
    system_.captureNextControl();
    system_.cancelCapture();
    send({keyEvent(SDL_SCANCODE_SPACE, true)});
    frame();
    EXPECT_FALSE(system_.takeCaptured());
    EXPECT_TRUE(input_.getButton(InputName{"Jump"})) << "a cancelled capture takes nothing";

    system_.captureNextControl();
    // No frame runs between this press and the second arming, so the capture of R is complete but
    // not yet fetched when it is dropped.
    send({keyEvent(SDL_SCANCODE_R, true)});
    system_.captureNextControl();
    EXPECT_FALSE(system_.takeCaptured()) << "a capture not taken is dropped by the next one";
}

TEST_F(InputCaptureTest, ALostFocusFreesAKeyWhoseReleaseNeverCame) {
    system_.captureNextControl();
    send({keyEvent(SDL_SCANCODE_C, true)});
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The second C is sent as a fresh press, not a repeat, and no release came before it. Losing
    // focus must forget that C was withheld, or the key would stay dead for Crouch.
    send({focusLost, keyEvent(SDL_SCANCODE_C, true)});
    frame();
    EXPECT_TRUE(input_.getButton(InputName{"Crouch"}));
}

}  // namespace
}  // namespace sl
