// The view bobs with the player's steps through the head rig: still at rest, within the authored
// sway around the eye height while walking, back on the eye when the steps stop, held while the
// game is frozen and on the ladder.

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/ProfileKeys.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/input/InputName.hpp"
#include "player/PlayerSceneTest.hpp"

namespace sl::test {
namespace {

// Farther than any rounding of the eye's easing, nearer than any bob.
constexpr float kStill = 1e-4f;

/// How far a bob takes the eye: sideways either way, and down.
struct Sway {
    float side = 0.0f;
    float dip = 0.0f;
};

class HeadBobTest : public PlayerSceneTest {
protected:
    Vec3 eye() { return player().mycamera.get()->localPosition(); }
    std::string headState() { return object("Player/Head").getComponent<Animator>()->currentState(); }

    /// The sway the clip `name` authors for the head.
    Sway authored(const char* name) {
        Sway sway;
        for (const Keyframe<Vec3>& key : content_.assets().find<const AnimationClip>(name)->tracks.at(0).positions) {
            sway.side = std::max(sway.side, std::abs(key.value.x));
            sway.dip = std::max(sway.dip, -key.value.y);
        }
        return sway;
    }

    void expectOnTheEye(float height) {
        EXPECT_NEAR(eye().x, 0.0f, kStill);
        EXPECT_NEAR(eye().y, height, kStill);
        EXPECT_NEAR(eye().z, 0.0f, kStill);
    }
};

struct StepCase {
    const char* name;
    bool crouched;
    bool headBob;  ///< the player's setting; on is left to its default
    float horizontal;
    float vertical;
    const char* state;  ///< of the head rig while walking
    const char* clip;   ///< whose sway the eye shows; null for none
};

class HeadBobStepTest : public HeadBobTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HeadBobStepTest, WalkingSwaysTheEyeWithinTheClipAndStoppingSettlesOnIt) {
    const StepCase& c = GetParam();
    if (!c.headBob) profile::set(prefs_, profile::HeadBob, false);
    ASSERT_TRUE(untilGrounded());
    if (c.crouched) player().crouchcheck();
    const float height = c.crouched ? player().cameralowposition : player().camerahighposition;
    seconds(3.0);
    EXPECT_EQ(headState(), "still");
    expectOnTheEye(height);

    input().setAxis(inputs::Horizontal, c.horizontal);
    input().setAxis(inputs::Vertical, c.vertical);
    seconds(0.5);  // past the damped speed and the cross-fade
    EXPECT_EQ(headState(), c.state);
    Sway seen;
    float rise = 0.0f;
    for (int i = 0; i < 30; ++i) {  // a whole cycle and more
        frames(1);
        seen.side = std::max(seen.side, std::abs(eye().x));
        seen.dip = std::max(seen.dip, height - eye().y);
        rise = std::max(rise, eye().y - height);
        EXPECT_NEAR(eye().z, 0.0f, kStill);
    }
    const Sway expected = c.clip ? authored(c.clip) : Sway{};
    EXPECT_LE(rise, kStill) << "the bob dips below the eye, never above it";
    // Frames land near the clip's keys, never beyond them.
    EXPECT_LE(seen.side, expected.side + kStill);
    EXPECT_GE(seen.side, 0.9f * expected.side);
    EXPECT_LE(seen.dip, expected.dip + kStill);
    EXPECT_GE(seen.dip, 0.9f * expected.dip);

    input().setAxis(inputs::Horizontal, 0.0f);
    input().setAxis(inputs::Vertical, 0.0f);
    seconds(2.0);  // the damped speed falls below the walk, then the fade to still
    EXPECT_EQ(headState(), "still");
    expectOnTheEye(height);
}

// Each row is a fault that could return: a strafe that bobs like a run (or not at all), a run no
// stronger than a walk, a bob that drags the crouched eye off its height, a switch that is ignored.
const StepCase kStepCases[] = {
    {"StrafingWalks", false, true, 1.0f, 0.0f, "walk", "head_walk"},
    {"WalkingForwardRuns", false, true, 0.0f, 1.0f, "run", "head_run"},
    {"CrouchedStrafingWalksAroundTheLowEye", true, true, 1.0f, 0.0f, "walk", "head_walk"},
    {"SwitchedOffTheViewStaysOnTheEye", false, false, 0.0f, 1.0f, "run", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeadBobStepTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadBobTest, AFrozenGameHoldsTheBobWhereItIs) {
    ASSERT_TRUE(untilGrounded());
    input().setAxis(inputs::Vertical, 1.0f);
    seconds(0.5);
    for (int i = 0; i < 30 && player().camerahighposition - eye().y < 0.01f; ++i)
        frames(1);
    engine_.setTimeScale(0.0f);
    input().setAxis(inputs::Vertical, 0.0f);
    frames(1);  // the view shows the rig's pose of the frame before
    const Vec3 held = eye();
    ASSERT_GE(player().camerahighposition - held.y, 0.01f) << "caught mid-dip";
    frames(20);
    EXPECT_FLOAT_EQ(eye().x, held.x);
    EXPECT_FLOAT_EQ(eye().y, held.y);
    engine_.setTimeScale(1.0f);
}

TEST_F(HeadBobTest, TheLadderHoldsTheViewOnTheEye) {
    // Walks west into the ladder at the platform's east face and climbs it.
    player().gameObject().setPosition({-7.5f, 0.05f, 7.0f});
    yaw().rotationX = 270.0f;
    physics_.world().syncTransforms();
    ASSERT_TRUE(untilGrounded());
    input().setAxis(inputs::Vertical, 1.0f);
    int climbingFrames = 0;
    bool climbed = false;
    float farthest = 0.0f;  // from the eye, once the climb is past the cross-fades (the walk's in, the stop's out)
    for (int i = 0; i < 200; ++i) {
        frames(1);
        climbingFrames = player().isClimbing() ? climbingFrames + 1 : 0;
        if (climbingFrames <= 25) continue;
        climbed = true;
        farthest = std::max(farthest, glm::length(eye() - Vec3(0.0f, player().camerahighposition, 0.0f)));
    }
    ASSERT_TRUE(climbed);
    EXPECT_LE(farthest, kStill);
}

}  // namespace
}  // namespace sl::test
