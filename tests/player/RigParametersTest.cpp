// The body drives its rigs: the arms rest, walk once the damped speed passes the controller's
// threshold, and are airborne from the frame the capsule leaves the ground; the head rig hears the
// same parameters.

#include <gtest/gtest.h>

#include "platform/anim/Animator.hpp"
#include "platform/input/InputName.hpp"
#include "player/PlayerSceneTest.hpp"

namespace sl {
namespace {

class RigParametersTest : public test::PlayerSceneTest {
protected:
    Animator& arms() { return *object("Player/MainCamera/WeaponHolder").getComponent<Animator>(); }
    Animator& head() { return *object("Player/Head").getComponent<Animator>(); }
};

TEST_F(RigParametersTest, RestWalkAndJumpPickTheArmsState) {
    ASSERT_TRUE(untilGrounded());
    frames(10);
    EXPECT_EQ(arms().currentState(), "idle");
    EXPECT_TRUE(arms().getBool("grounded"));

    input().setAxis(inputs::Vertical, 1.0f);
    frames(2);
    EXPECT_GT(arms().getFloat("speed"), 0.0f);
    EXPECT_LT(arms().getFloat("speed"), player().normalspeed) << "the speed is damped, not set at once";
    frames(30);
    EXPECT_GT(arms().getFloat("speed"), 0.5f * player().speed);
    EXPECT_EQ(arms().currentState(), "walk");
    EXPECT_EQ(head().getFloat("speed"), arms().getFloat("speed")) << "the head keeps step with the arms";

    engine_.setTimeScale(0.0f);
    const Vec3 frozen = object("Player/MainCamera/WeaponHolder").localPosition();
    frames(10);
    EXPECT_EQ(object("Player/MainCamera/WeaponHolder").localPosition(), frozen) << "a frozen game holds the arms";
    engine_.setTimeScale(1.0f);

    input().setAxis(inputs::Vertical, 0.0f);
    frames(80);
    EXPECT_EQ(arms().currentState(), "idle") << "stopped";

    // The jump waits for its cool-down since the spawn's landing.
    input().setButton(inputs::Jump, true);
    for (int i = 0; i < 100 && capsule().isGrounded(); ++i)
        frames(1);
    input().setButton(inputs::Jump, false);
    frames(1);  // the rigs hear the ground the body stood on before this frame's move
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
