/*
 * Feeds mouse axes, buttons and slider values to the player and checks where the view points,
 * which sensitivity applies, and how pausing frees and recaptures the cursor. The target yaw and
 * pitch answer within a frame, but the body and the camera ease toward them, so tests that read
 * those wait a second or more. Axes and buttons keep their value until the test sets them again,
 * so an axis left at 1 adds another step in each running frame.
 */
#include <cmath>
#include <functional>

#include "flow/GameManager.hpp"
#include "platform/input/InputName.hpp"
#include "platform/ui/UiSlider.hpp"
#include "player/PauseKey.hpp"
#include "player/PlayerSceneTest.hpp"

namespace sl::test {
namespace {

class PlayerLookTest : public PlayerSceneTest {
protected:
    UiSlider& slider() { return *object("HUD/PausePanel/Sensitivity").getComponent<UiSlider>(); }
    /// The camera's elevation in degrees, positive looking up.
    float cameraElevation() { return glm::degrees(std::asin(object("Player/MainCamera").forward().y)); }
    GameManager& manager() { return the<GameManager>(); }
    /// Holds `button` for `heldFrames` frames, then lets go for a frame.
    void press(InputName button, int heldFrames = 1) {
        // The frame after the release lets the game see the button up, so a following press counts
        // as a new one.
        input().setButton(button, true);
        frames(heldFrames);
        input().setButton(button, false);
        frames(1);
    }
    // Both halves matter: a locked cursor that is still visible does not count as captured.
    bool cursorCaptured() { return input().cursorLock() == CursorLock::Locked && !input().cursorVisible(); }
};

struct WrapCase {
    float start;
    float mouseX;
    float expected;
};

class YawWrapTest : public PlayerLookTest, public ::testing::WithParamInterface<WrapCase> {};

// With a sensitivity of 2, 368 + 2 = 370 wraps to 10 and -363 - 2 = -365 wraps to -5, while 350 +
// 2 = 352 stays below a full turn and is kept.
TEST_P(YawWrapTest, TheTargetYawWrapsOncePerUpdate) {
    frames(1);
    yaw().rotationX = GetParam().start;
    input().setAxis(inputs::MouseX, GetParam().mouseX);
    frames(1);
    EXPECT_NEAR(yaw().rotationX, GetParam().expected, 1e-3f);
}

// The slider's default of 2 is the yaw sensitivity.
INSTANTIATE_TEST_SUITE_P(Cases, YawWrapTest,
                         ::testing::Values(WrapCase{368.0f, 1.0f, 10.0f}, WrapCase{-363.0f, -1.0f, -5.0f},
                                           WrapCase{350.0f, 1.0f, 352.0f}));

TEST_F(PlayerLookTest, PitchStaysWithinSeventyDegreesAfterAHugeRecoil) {
    frames(1);
    pitch().dorecoil(1.0e5f);
    frames(1);
    EXPECT_FLOAT_EQ(pitch().pitch(), 70.0f);
    // The limit on the target holds after one frame; the camera needs this time to catch up with
    // it.
    seconds(2.0);
    EXPECT_NEAR(cameraElevation(), 70.0f, 0.1f);

    input().setAxis(inputs::MouseY, -1.0f);
    seconds(3.0);
    EXPECT_FLOAT_EQ(pitch().pitch(), -70.0f);
    EXPECT_NEAR(cameraElevation(), -70.0f, 0.1f);
}

TEST_F(PlayerLookTest, ARecoilOfZeroLeavesTheViewStill) {
    frames(1);
    pitch().dorecoil(0.0f);
    frames(5);
    EXPECT_EQ(pitch().pitch(), 0.0f);
}

TEST_F(PlayerLookTest, AimSensitivityAppliesInTheFrameTheButtonIsHeld) {
    frames(1);
    // Set by hand so that the step shows which sensitivity was used: an axis of 1 moves each look
    // by exactly 0.5 while aiming.
    yaw().aimSens = 0.5f;
    pitch().aimSens = 0.5f;
    input().setAxis(inputs::MouseX, 1.0f);
    input().setAxis(inputs::MouseY, 1.0f);
    input().setButton(inputs::Aim, true);
    frames(1);
    EXPECT_FLOAT_EQ(yaw().rotationX, 0.5f);
    EXPECT_FLOAT_EQ(pitch().pitch(), 0.5f);

    // The mouse axes are still at 1, so the release frame adds one more step, now at the normal
    // sensitivity.
    input().setButton(inputs::Aim, false);
    frames(1);
    EXPECT_FLOAT_EQ(yaw().rotationX, 0.5f + yaw().normalSens);
    EXPECT_FLOAT_EQ(pitch().pitch(), 0.5f + pitch().normalSens);
}

TEST_F(PlayerLookTest, TheSensitivityIsStoredOncePerSliderChange) {
    // Lets the start-up frames pass before the marker goes in, so that only a later store could
    // overwrite it.
    frames(2);
    // A marker the look would overwrite if it stored the value every frame.
    prefs_.setFloat("Senstivity", -1.0f);
    frames(5);
    EXPECT_EQ(prefs_.getFloat("Senstivity"), -1.0f);

    slider().setValue(3.5f);
    frames(1);
    EXPECT_EQ(prefs_.getFloat("Senstivity"), 3.5f);
    EXPECT_EQ(yaw().normalSens, 3.5f);
    // Plants the marker again, since the one store for the slider change has just replaced it.
    prefs_.setFloat("Senstivity", -1.0f);
    frames(5);
    EXPECT_EQ(prefs_.getFloat("Senstivity"), -1.0f);
}

TEST_F(PlayerLookTest, PointerAimSwitchesBothLooksToLowSensitivities) {
    frames(1);
    // Called on the yaw alone, yet it must lower the pitch's sensitivities too.
    yaw().Pointer_Aim_Assist();
    EXPECT_FLOAT_EQ(pitch().normalSens, 0.3f);
    EXPECT_FLOAT_EQ(pitch().aimSens, 0.01f);
    EXPECT_FLOAT_EQ(yaw().aimSens, 0.01f);
    frames(1);
    // The slider takes the yaw's normal sensitivity back on the next frame.
    EXPECT_FLOAT_EQ(yaw().normalSens, slider().value());
}

TEST_F(PlayerLookTest, TheBodyTurnsTowardTheTargetYawAndWalksThatWay) {
    frames(1);
    // A yaw of 90 degrees faces along +x, so walking forward afterwards must raise x.
    yaw().rotationX = 90.0f;
    seconds(1.0);
    EXPECT_NEAR(player().gameObject().eulerAngles().y, 90.0f, 0.5f);
    input().setAxis(inputs::Vertical, 1.0f);
    const float x = player().gameObject().position().x;
    frames(10);
    EXPECT_GT(player().gameObject().position().x, x + 0.5f);
}

struct PauseRoute {
    const char* what;
    std::function<void()> pause;
    std::function<void()> resume;
};

// Each row once left play running with the cursor freed (so the mouse no longer looked) or
// frozen in a pause that the key meant to end; holding Escape once flipped the cursor each frame.
TEST_F(PlayerLookTest, EveryWayIntoAndOutOfThePauseReturnsToPlayWithTheCursorCaptured) {
    const auto escape = [this] { press(inputs::Escape); };
    const auto resumeButton = [this] { manager().Resume(); };
    // The routes run one after another in the same scene, so each must hand back a captured cursor
    // and running time to the next. The four-frame hold must count as a single press.
    const PauseRoute routes[] = {
        {"Escape, then Escape", escape, escape},
        {"Escape held a while, then Escape", [this] { press(inputs::Escape, 4); }, escape},
        {"the pause key, then Escape", [this] { press(inputs::Pause); }, escape},
        {"Escape, then the Resume button", escape, resumeButton},
        {"the pause button, then the Resume button", [this] { manager().Pause(); }, resumeButton},
    };
    frames(1);
    for (const PauseRoute& r : routes) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(cursorCaptured());
        r.pause();
        // Frames still run while the time scale is 0; the manager's Pause and Resume, unlike
        // press, run none themselves.
        frames(2);
        EXPECT_EQ(engine_.time().timeScale, 0.0f);
        EXPECT_TRUE(active("HUD/PausePanel"));
        r.resume();
        frames(2);
        EXPECT_EQ(engine_.time().timeScale, 1.0f);
        EXPECT_TRUE(active("HUD/PlayPanel"));
        EXPECT_TRUE(cursorCaptured());
    }
}

TEST_F(PlayerLookTest, EscapeLeavesAResultPanelStanding) {
    frames(1);
    // The result panel has already stopped time, so Escape must neither resume play nor put the
    // pause panel in its place.
    manager().CompleteStack();
    press(inputs::Escape);
    EXPECT_EQ(engine_.time().timeScale, 0.0f);
    EXPECT_TRUE(active("HUD/CompletePanel"));
    EXPECT_FALSE(active("HUD/PausePanel"));
}

TEST_F(PlayerLookTest, WithoutAPauseEscapeFlipsTheCursorOncePerPressHoweverLongItIsHeld) {
    // With the pause key disabled, Escape only flips the cursor, which can then be checked alone.
    the<PauseKey>().setEnabled(false);
    frames(1);
    // Four frames is an even number: a flip in every held frame would end with the cursor captured
    // again and fail the checks below.
    press(inputs::Escape, 4);
    EXPECT_EQ(input().cursorLock(), CursorLock::Confined);
    EXPECT_TRUE(input().cursorVisible());
    frames(3);
    EXPECT_EQ(input().cursorLock(), CursorLock::Confined) << "no press, no flip";
    press(inputs::Escape);
    EXPECT_TRUE(cursorCaptured());
}

TEST_F(PlayerLookTest, LookInputDuringAPauseIsNotKeptToSwingTheViewOnResume) {
    frames(1);
    const Quat body = player().gameObject().localRotation();
    const float yawBefore = yaw().rotationX;
    const float pitchBefore = pitch().pitch();
    manager().Pause();
    input().setAxis(inputs::MouseX, 1.0f);
    input().setAxis(inputs::MouseY, 1.0f);
    frames(10);
    // The axes return to zero before the resume, so any turn seen afterwards can only come from
    // input gathered during the pause.
    input().setAxis(inputs::MouseX, 0.0f);
    input().setAxis(inputs::MouseY, 0.0f);
    manager().Resume();
    // Gives the easing time to show a leftover turn, which would not be visible right at the
    // resume.
    seconds(1.0);
    EXPECT_EQ(yaw().rotationX, yawBefore);
    EXPECT_EQ(pitch().pitch(), pitchBefore);
    // The dot product of two unit quaternions is 1 when they hold the same rotation, so this
    // compares the whole orientation at once.
    EXPECT_NEAR(glm::dot(player().gameObject().localRotation(), body), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace sl::test
