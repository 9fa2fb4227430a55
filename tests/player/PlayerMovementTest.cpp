#include <vector>

#include "platform/input/InputName.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "player/PlayerSceneTest.hpp"

namespace sl::test {
namespace {

class PlayerMovementTest : public PlayerSceneTest {
protected:
    /// Runs frames until the capsule leaves the ground; the game time of that frame, or -1.
    double untilAirborne(int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (!capsule().isGrounded()) return engine_.time().gameTime;
        }
        return -1.0;
    }
    /// Runs frames until the capsule lands; the game time of that (last airborne) frame, or -1.
    double untilLanded(int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (capsule().isGrounded()) return engine_.time().gameTime;
        }
        return -1.0;
    }
};

TEST_F(PlayerMovementTest, HeldJumpWaitsForGameTimeOneTwoThenTheIntervalAfterTheLastAirborneFrame) {
    input().setButton(inputs::Jump, true);
    const double firstJump = untilAirborne(200);
    EXPECT_GT(firstJump, 1.2 - 1e-4);
    EXPECT_LE(firstJump, 1.2 + kDt + 1e-4);

    const double lastAirborne = untilLanded(200);
    ASSERT_GT(lastAirborne, firstJump);
    const double secondJump = untilAirborne(200);
    EXPECT_GT(secondJump - lastAirborne, 1.5 - 1e-4);
    EXPECT_LE(secondJump - lastAirborne, 1.5 + kDt + 1e-4);
}

TEST_F(PlayerMovementTest, WithoutInputResponseThePlayerStillJumpsButDoesNotWalk) {
    player().respondstoInput = false;
    input().setAxis(inputs::Vertical, 1.0f);
    input().setButton(inputs::Jump, true);
    EXPECT_GT(untilAirborne(200), 0.0);
    const Vec3 p = player().gameObject().position();
    EXPECT_NEAR(p.x, kOpenFloor.x, 1e-3);
    EXPECT_NEAR(p.z, kOpenFloor.z, 1e-3);
}

TEST_F(PlayerMovementTest, CrouchTogglesOnlyWithHeadroom) {
    frames(2);
    input().setButton(inputs::Crouch, true);
    frames(1);
    input().setButton(inputs::Crouch, false);
    frames(5);
    ASSERT_TRUE(player().isCrouching());
    EXPECT_FLOAT_EQ(capsule().height(), player().crouchHeight);

    input().setButton(inputs::Crouch, true);
    frames(1);
    input().setButton(inputs::Crouch, false);
    frames(5);
    EXPECT_FALSE(player().isCrouching());
    EXPECT_FLOAT_EQ(capsule().height(), player().normalHeight);
}

struct CeilingCase {
    const char* name;
    bool crouchedFirst;  ///< crouch on open floor, then move under the level's low ceiling
};

class CrouchUnderCeilingTest : public PlayerMovementTest, public ::testing::WithParamInterface<CeilingCase> {};

TEST_P(CrouchUnderCeilingTest, CrouchDoesNothingWithACeilingWithinReach) {
    frames(2);
    if (GetParam().crouchedFirst) {
        player().crouchcheck();
        frames(2);
        player().gameObject().setPosition(kUnderCeiling);
    } else {
        // A slab whose underside is 2.1 units above the feet: a standing player fits, the ray does not.
        GameObject& slab = engine_.createObject("Slab");
        slab.setPosition(kOpenFloor + Vec3(0.0f, 2.35f, 0.0f));
        engine_.addBehaviour<BoxCollider>(slab).setSize({3.0f, 0.5f, 3.0f});
    }
    physics_.world().syncTransforms();
    frames(3);
    const bool before = player().isCrouching();

    input().setButton(inputs::Crouch, true);
    frames(1);
    input().setButton(inputs::Crouch, false);
    frames(3);
    EXPECT_EQ(player().isCrouching(), before);

    // A jump under the ceiling does not stand a crouched player up either.
    input().setButton(inputs::Jump, true);
    seconds(2.0);
    EXPECT_EQ(player().isCrouching(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrouchUnderCeilingTest,
                         ::testing::Values(CeilingCase{"Standing", false}, CeilingCase{"Crouched", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMovementTest, AJumpWhileCrouchedStandsThePlayerUpInTheOpen) {
    player().crouchcheck();
    input().setButton(inputs::Jump, true);
    untilAirborne(200);
    EXPECT_FALSE(player().isCrouching());
}

struct FallCase {
    float height;
    float airSeconds;  ///< about how long the fall lasts
    bool hurts;
};

class FallDamageTest : public PlayerMovementTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallDamageTest, LandingHurtsTwiceTheAirTimeTimesFallDamageOnlyPastTheThreshold) {
    constexpr float kFallDamage = 10.0f;
    player().falltreshold = 2.0f;
    player().falldamage = kFallDamage;
    player().gameObject().setPosition(kOpenFloor + Vec3(0.0f, GetParam().height, 0.0f));
    ASSERT_GT(untilLanded(400), 0.0);

    const float air = player().airSeconds();
    EXPECT_NEAR(air, GetParam().airSeconds, 2.5 * kDt);
    const float lost = player().maxhitpoints - player().hitpoints;
    if (GetParam().hurts) {
        EXPECT_NEAR(lost, 2.0f * air * kFallDamage, 1e-3f);
        EXPECT_NEAR(lost, 6.0f * kFallDamage, 2.0f * 2.5f * kDt * kFallDamage);
    } else {
        EXPECT_EQ(lost, 0.0f);
    }
}

// Falling from rest with gravity 20 at 50 frames a second covers 0.004 n (n + 1) units in n frames.
INSTANTIATE_TEST_SUITE_P(Cases, FallDamageTest,
                         ::testing::Values(FallCase{36.2f, 1.9f, false}, FallCase{90.3f, 3.0f, true}));

struct StickCase {
    const char* name;
    float horizontal;
    float vertical;
    bool running;
};

class RunningFlagTest : public PlayerMovementTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(RunningFlagTest, RunningFollowsForwardSpeedAlone) {
    input().setAxis(inputs::Horizontal, GetParam().horizontal);
    input().setAxis(inputs::Vertical, GetParam().vertical);
    frames(20);
    EXPECT_EQ(player().running, GetParam().running);
    EXPECT_FLOAT_EQ(player().speed, player().normalspeed);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunningFlagTest,
                         ::testing::Values(StickCase{"Forward", 0.0f, 1.0f, true},
                                           StickCase{"Sideways", 1.0f, 0.0f, false},
                                           StickCase{"Backward", 0.0f, -1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMovementTest, CrouchedWalkingStartsSlowThenRunsOnceForwardSpeedPassesHalfAUnit) {
    player().crouchcheck();
    frames(2);
    input().setAxis(inputs::Vertical, 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(player().speed, player().crouchspeed);
    frames(5);
    EXPECT_TRUE(player().running);
    EXPECT_FLOAT_EQ(player().speed, player().runspeed);
}

TEST_F(PlayerMovementTest, TheLadderCarriesThePlayerUpOntoThePlatform) {
    // The foot of the ladder on the platform's east face, which is 3 units high.
    player().gameObject().setPosition({-9.4f, 0.05f, 7.0f});
    physics_.world().syncTransforms();
    seconds(1.3);
    input().setAxis(inputs::Vertical, 1.0f);
    input().setButton(inputs::Jump, true);
    bool climbed = false;
    for (int i = 0; i < 300 && !climbed; ++i) {
        frames(1);
        climbed = yaw().climbing;
    }
    ASSERT_TRUE(climbed);
    input().setButton(inputs::Jump, false);
    seconds(3.0);
    const Vec3 feet = player().gameObject().position();
    EXPECT_TRUE(capsule().isGrounded());
    EXPECT_NEAR(feet.y, 3.0f, 0.1f);
    EXPECT_LT(feet.x, -10.0f);
    EXPECT_FALSE(player().climbladder);
}

// Where a walk at the platform's ladder ends: the ladder's foot is at (-9.4, 0, 7) and it faces
// west (-x) into the platform's east face at x = -10, whose top is 3 units up.
enum class LadderEnd {
    OnThePlatform,  ///< standing on top, past the platform's edge
    AtTheFoot,      ///< standing on the ground in front of the platform's face
    OnTheLadder,    ///< still held on the ladder where it started, on its axis
    PastTheFoot,    ///< walked on along the face, out of the ladder's reach
};

struct LadderCase {
    const char* name;
    Vec3 start;
    float facing;    ///< yaw: 270 faces the ladder (west), 90 faces away from it
    float lookDown;  ///< degrees below level
    float horizontal;
    float vertical;
    double seconds;
    bool climbs;  ///< the ladder takes the player at some frame
    LadderEnd end;
};

class LadderTest : public PlayerMovementTest, public ::testing::WithParamInterface<LadderCase> {
protected:
    static constexpr float kLadderX = -9.4f;
    static constexpr float kLadderZ = 7.0f;
    static constexpr float kPlatformEdgeX = -10.0f;
    static constexpr float kPlatformTop = 3.0f;

    /// Turns the view `degrees` below level and lets it settle.
    void lookDown(float degrees) {
        input().setAxis(inputs::MouseY, -degrees / pitch().normalSens);
        frames(1);
        input().setAxis(inputs::MouseY, 0.0f);
        frames(30);
    }
};

TEST_P(LadderTest, WalkingAtTheLadderClimbsTheWayThePlayerLooks) {
    const LadderCase& c = GetParam();
    // The player has landed once, as at every level's start, so they walk off with gravity's pull.
    player().gameObject().setPosition(kOpenFloor + Vec3(0.0f, 0.5f, 0.0f));
    physics_.world().syncTransforms();
    ASSERT_TRUE(untilGrounded());
    player().gameObject().setPosition(c.start);
    yaw().rotationX = c.facing;
    physics_.world().syncTransforms();
    // A start just above a floor stands on it; one in the air stays where it is on the ladder.
    capsule().Move({0.0f, -0.1f, 0.0f});
    const Vec3 placed = player().gameObject().position();
    lookDown(c.lookDown);

    input().setAxis(inputs::Horizontal, c.horizontal);
    input().setAxis(inputs::Vertical, c.vertical);
    bool climbed = false;
    for (int i = 0; i < static_cast<int>(c.seconds / kDt); ++i) {
        frames(1);
        climbed = climbed || yaw().climbing;
    }
    EXPECT_EQ(climbed, c.climbs);

    const Vec3 feet = player().gameObject().position();
    switch (c.end) {
        case LadderEnd::OnThePlatform:
            EXPECT_TRUE(capsule().isGrounded());
            EXPECT_NEAR(feet.y, kPlatformTop, 0.1f);
            EXPECT_LT(feet.x, kPlatformEdgeX);
            EXPECT_FALSE(player().climbladder);
            break;
        case LadderEnd::AtTheFoot:
            EXPECT_TRUE(capsule().isGrounded());
            EXPECT_FALSE(yaw().climbing);
            EXPECT_NEAR(feet.y, 0.0f, 0.1f);
            EXPECT_GT(feet.x, kPlatformEdgeX);
            EXPECT_LT(feet.x, kLadderX + 1.0f);
            break;
        case LadderEnd::OnTheLadder:
            EXPECT_TRUE(yaw().climbing);
            EXPECT_NEAR(feet.x, kLadderX, 0.1f);
            EXPECT_NEAR(feet.z, kLadderZ, 0.1f);
            EXPECT_NEAR(feet.y, placed.y, 0.05f);
            break;
        case LadderEnd::PastTheFoot:
            EXPECT_TRUE(capsule().isGrounded());
            EXPECT_FALSE(player().climbladder);
            EXPECT_NEAR(feet.y, 0.0f, 0.1f);
            break;
    }
}

// Each row is a walk a player makes at the ladder and the fault it would show: a ladder that needs a
// jump, a top that keeps the player off the platform, a look down that climbs up, a foot that will
// not let the player stand, sideways input that drops them off, a ladder that grabs a passer-by.
const LadderCase kLadderCases[] = {
    {"WalksInAndClimbsWithoutAJump", {-7.5f, 0.05f, 7.0f}, 270, 0, 0, 1, 4.0, true, LadderEnd::OnThePlatform},
    {"StepsOffTheTopOntoThePlatform", {-9.4f, 2.5f, 7.0f}, 270, 0, 0, 1, 2.0, true, LadderEnd::OnThePlatform},
    {"LooksDownFromThePlatformAndClimbsDown", {-11.5f, 3.05f, 7.0f}, 90, 45, 0, 1, 5.0, true, LadderEnd::AtTheFoot},
    {"LooksDownAtTheFootAndStaysOnTheGround", {-8.5f, 0.05f, 7.0f}, 270, 45, 0, 1, 1.5, false, LadderEnd::AtTheFoot},
    {"PushesSidewaysOnTheLadderAndHolds", {-9.4f, 1.5f, 7.0f}, 270, 0, 1, 0, 2.0, true, LadderEnd::OnTheLadder},
    {"WalksSidewaysAtTheFootAlongTheFace", {-9.5f, 0.05f, 7.0f}, 270, 0, 1, 0, 1.0, false, LadderEnd::PastTheFoot},
};

INSTANTIATE_TEST_SUITE_P(Cases, LadderTest, ::testing::ValuesIn(kLadderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl::test
