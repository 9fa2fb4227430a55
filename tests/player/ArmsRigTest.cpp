// The first-person arms follow the body: idle at rest, the walk once the damped speed passes the
// controller's threshold, airborne from the frame the capsule leaves the ground.

#include <gtest/gtest.h>

#include "platform/anim/Animator.hpp"
#include "platform/input/InputName.hpp"
#include "player/PlayerSceneTest.hpp"

namespace sl {
namespace {

class ArmsRigTest : public test::PlayerSceneTest {
protected:
    Animator& arms() { return *object("Player/MainCamera/WeaponHolder").getComponent<Animator>(); }
};

TEST_F(ArmsRigTest, RestWalkAndJumpPickTheArmsState) {
    ASSERT_TRUE(untilGrounded());
    frames(10);
    EXPECT_EQ(arms().currentState(), "idle");
    EXPECT_TRUE(arms().getBool("grounded"));

    input().setAxis(inputs::Vertical, 1.0f);
    frames(2);
    EXPECT_GT(arms().getFloat("speed"), 0.0f);
    EXPECT_LT(arms().getFloat("speed"), player().normalspeed) << "the speed is damped, not set at once";
    frames(30);
    EXPECT_NEAR(arms().getFloat("speed"), player().speed, 0.3f);
    EXPECT_EQ(arms().currentState(), "walk");

    engine_.setTimeScale(0.0f);
    const float frozen = arms().getFloat("speed");
    input().setAxis(inputs::Vertical, 0.0f);
    frames(10);
    EXPECT_EQ(arms().getFloat("speed"), frozen) << "a frozen game holds the arms";
    engine_.setTimeScale(1.0f);

    frames(30);
    EXPECT_EQ(arms().currentState(), "idle") << "stopped";

    // The jump waits for its cool-down since the spawn's landing.
    input().setButton(inputs::Jump, true);
    for (int i = 0; i < 100 && capsule().isGrounded(); ++i)
        frames(1);
    input().setButton(inputs::Jump, false);
    EXPECT_FALSE(arms().getBool("grounded"));
    EXPECT_TRUE(arms().getBool("jump"));
    EXPECT_EQ(arms().currentState(), "airborne");

    ASSERT_TRUE(untilGrounded());
    frames(40);
    EXPECT_FALSE(arms().getBool("jump"));
    EXPECT_EQ(arms().currentState(), "idle");
}

}  // namespace
}  // namespace sl
