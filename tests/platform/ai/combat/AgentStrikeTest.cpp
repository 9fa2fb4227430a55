// An agent's close and thrown attacks: a melee strike lands only on a target still in reach after
// its wind-up; a grenade hurts what its blast sees, the game's hook at full strength and the
// message less with distance, and lands where it was aimed.

#include <gtest/gtest.h>

#include "CombatTestSupport.hpp"
#include "platform/ai/AgentGrenade.hpp"
#include "platform/ai/AgentMelee.hpp"

namespace sl {
namespace {

using Calls = std::vector<std::string>;
using test::DamageTaker;

struct MeleeCase {
    const char* label;
    Vec3 movedTo;  ///< where the target stands when the wind-up ends
    bool targetDead;
    bool lands;
};

class MeleeStrike : public test::CombatTest, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(MeleeStrike, LandsAfterTheWindUpOnlyOnATargetStillInRangeAndAlive) {
    const MeleeCase& c = GetParam();
    test::Soldier zombie = soldier("Zombie", Vec3(0.0f));
    AgentMelee& melee = engine_.addBehaviour<AgentMelee>(*zombie.root);
    melee.damage = 25.0f;
    melee.range = 1.8f;
    melee.windUp = 0.3f;
    test::Soldier victim = soldier("Victim", {0.0f, 0.0f, 1.0f}, "Ally");
    DamageTaker& taker = engine_.addBehaviour<DamageTaker>(*victim.root);
    frames(1);

    ASSERT_TRUE(melee.strike(*victim.root));
    EXPECT_FALSE(melee.strike(*victim.root)) << "one strike at a time";
    seconds(0.2);
    EXPECT_TRUE(hooks_.take().empty()) << "nothing lands during the wind-up";
    victim.root->setPosition(c.movedTo);
    if (c.targetDead) victim.health->applyDamage(1000.0f);
    hooks_.take();
    seconds(0.2);

    EXPECT_EQ(hooks_.take(), c.lands ? Calls{"meleeHit Victim 25"} : Calls{});
    EXPECT_FLOAT_EQ(taker.total, c.lands ? 25.0f : 0.0f) << "the package's own message follows the hook";
    EXPECT_TRUE(melee.busy()) << "cooling down";
}

INSTANTIATE_TEST_SUITE_P(Reach, MeleeStrike,
                         ::testing::Values(MeleeCase{"within_range", {0.0f, 0.0f, 1.5f}, false, true},
                                           MeleeCase{"stepped_out_of_range", {0.0f, 0.0f, 2.5f}, false, false},
                                           MeleeCase{"dead_before_it_lands", {0.0f, 0.0f, 1.0f}, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

constexpr float kBlastDamage = 80.0f;
constexpr float kBlastRadius = 6.0f;

struct BlastCase {
    const char* label;
    bool wall;             ///< a wall stands between the grenade and the target
    bool scaleByDistance;  ///< the package's message falls with distance
    bool caught;
    float message;  ///< what the target's "Damage" receiver gets
};

class GrenadeBlast : public test::CombatTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(GrenadeBlast, HurtsWhatItSeesTheHookInFullTheMessageByDistance) {
    const BlastCase& c = GetParam();
    // The target's near face is 3 units from the blast: half its radius.
    GameObject& target = box("Player", {3.5f, 0.5f, 0.0f});
    DamageTaker& taker = engine_.addBehaviour<DamageTaker>(target);
    if (c.wall) box("Wall", {1.5f, 0.5f, 0.0f}, {0.2f, 4.0f, 4.0f});
    GameObject& grenadeObject = engine_.createObject("Grenade");
    grenadeObject.setPosition({0.0f, 0.5f, 0.0f});
    AgentGrenade& grenade = engine_.addBehaviour<AgentGrenade>(grenadeObject);
    grenade.fuse = 1.0f;
    grenade.radius = kBlastRadius;
    grenade.damage = kBlastDamage;
    grenade.scaleByDistance = c.scaleByDistance;
    grenade.effect = marker("Flash");
    grenade.noiseRadius = 55.0f;
    const ObjectRef thrown = grenadeObject.ref();
    seconds(0.9);
    EXPECT_EQ(engine_.find("Flash"), nullptr);
    seconds(0.2);

    const Calls calls = hooks_.take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "explosionCaught Player 80"), c.caught ? 1 : 0);
    EXPECT_NEAR(taker.total, c.message, 1e-3f);
    EXPECT_FALSE(thrown) << "the grenade is spent";
    EXPECT_NE(engine_.find("Flash"), nullptr);
    ASSERT_FALSE(NoiseBoard::since(0.0).empty());
    EXPECT_FLOAT_EQ(NoiseBoard::since(0.0).back().radius, 55.0f);
}

INSTANTIATE_TEST_SUITE_P(Sight, GrenadeBlast,
                         ::testing::Values(BlastCase{"in_the_open", false, true, true, kBlastDamage * 0.5f},
                                           BlastCase{"full_strength", false, false, true, kBlastDamage},
                                           BlastCase{"behind_a_wall", true, true, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ThrowCase {
    const char* label;
    Vec3 from;
    Vec3 to;
};

class GrenadeThrowArc : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(GrenadeThrowArc, LandsWhereItWasAimedAtFortyFiveDegrees) {
    constexpr float kGravity = 9.81f;
    const ThrowCase& c = GetParam();
    const Vec3 v = AgentGrenade::throwVelocity(c.from, c.to, kGravity);
    const float along = glm::length(Vec3(v.x, 0.0f, v.z));
    EXPECT_NEAR(v.y, along, 1e-3f) << "as fast up as along";
    // Where the free flight is when it has covered the distance along the ground.
    const Vec3 flat = c.to - c.from;
    const float t = glm::length(Vec3(flat.x, 0.0f, flat.z)) / along;
    const Vec3 landed = c.from + v * t - Vec3(0.0f, 0.5f * kGravity * t * t, 0.0f);
    EXPECT_NEAR(glm::distance(landed, c.to), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Arcs, GrenadeThrowArc,
                         ::testing::Values(ThrowCase{"level", {0.0f, 1.5f, 0.0f}, {8.0f, 1.5f, 6.0f}},
                                           ThrowCase{"up_a_step", {0.0f, 1.5f, 0.0f}, {-10.0f, 4.0f, 0.0f}},
                                           ThrowCase{"down_a_slope", {2.0f, 6.0f, 2.0f}, {2.0f, 0.0f, 14.0f}}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
