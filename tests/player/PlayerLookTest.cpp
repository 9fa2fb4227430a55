#include <cmath>

#include "platform/input/InputName.hpp"
#include "platform/ui/UiSlider.hpp"
#include "player/PlayerSceneTest.hpp"

namespace sl::test {
namespace {

class PlayerLookTest : public PlayerSceneTest {
protected:
    UiSlider& slider() { return *object("HUD/PausePanel/Sensitivity").getComponent<UiSlider>(); }
    /// The camera's elevation in degrees, positive looking up.
    float cameraElevation() { return glm::degrees(std::asin(object("Player/MainCamera").forward().y)); }
};

struct WrapCase {
    float start;
    float mouseX;
    float expected;
};

class YawWrapTest : public PlayerLookTest, public ::testing::WithParamInterface<WrapCase> {};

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
    yaw().aimSens = 0.5f;
    pitch().aimSens = 0.5f;
    input().setAxis(inputs::MouseX, 1.0f);
    input().setAxis(inputs::MouseY, 1.0f);
    input().setButton(inputs::Aim, true);
    frames(1);
    EXPECT_FLOAT_EQ(yaw().rotationX, 0.5f);
    EXPECT_FLOAT_EQ(pitch().pitch(), 0.5f);

    input().setButton(inputs::Aim, false);
    frames(1);
    EXPECT_FLOAT_EQ(yaw().rotationX, 0.5f + yaw().normalSens);
    EXPECT_FLOAT_EQ(pitch().pitch(), 0.5f + pitch().normalSens);
}

TEST_F(PlayerLookTest, TheSensitivityIsStoredOncePerSliderChange) {
    frames(2);
    // A marker the look would overwrite if it stored the value every frame.
    prefs_.setFloat("Senstivity", -1.0f);
    frames(5);
    EXPECT_EQ(prefs_.getFloat("Senstivity"), -1.0f);

    slider().setValue(3.5f);
    frames(1);
    EXPECT_EQ(prefs_.getFloat("Senstivity"), 3.5f);
    EXPECT_EQ(yaw().normalSens, 3.5f);
    prefs_.setFloat("Senstivity", -1.0f);
    frames(5);
    EXPECT_EQ(prefs_.getFloat("Senstivity"), -1.0f);
}

TEST_F(PlayerLookTest, PointerAimSwitchesBothLooksToLowSensitivities) {
    frames(1);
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
    yaw().rotationX = 90.0f;
    seconds(1.0);
    EXPECT_NEAR(player().gameObject().eulerAngles().y, 90.0f, 0.5f);
    input().setAxis(inputs::Vertical, 1.0f);
    const float x = player().gameObject().position().x;
    frames(10);
    EXPECT_GT(player().gameObject().position().x, x + 0.5f);
}

}  // namespace
}  // namespace sl::test
