// Soldiers on the shipped gameplay level, stepped in fixed frames: they walk the navmesh across
// it without entering the level's geometry, run for cover that the threat cannot see when they
// are shot at, peek out and fire from it, fall back when nearly dead, plan again when a goal
// cannot be reached, and throw a grenade at a foe that hid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "AgentsOnLevel.hpp"
#include "platform/ai/AgentDifficulty.hpp"
#include "platform/ai/AgentGrenade.hpp"
#include "platform/ai/AgentMelee.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace sl::test {
namespace {

// The tests share one pattern: place the fighters, step a frame at a time until the awaited thing
// happens or a frame limit runs out, then check what was noted on the way. A frame is 0.02 s, so
// 250 frames are 5 s. Noting events inside the loop matters, because a state or flag may last only
// a few frames and be gone by the end.
class SoldierOnLevel : public AgentsOnLevel {};

TEST_F(SoldierOnLevel, WalksAcrossTheLevelByTheNavmeshAndNeverThroughIt) {
    const Vec3 start{-16.0f, 0.0f, -18.0f};
    const Vec3 goal{12.0f, 0.0f, 14.0f};
    Soldier& s = soldier("soldier_ally", start, {marker("Goal", goal).ref()});
    float nearest = glm::distance(start, goal);
    // 42.5 m in a straight line, with 2500 frames or 50 s to walk it. `nearest` keeps the least
    // distance so far, and the loop ends once that is within 1 m.
    for (int frame = 0; frame < 2500 && nearest > 1.0f; ++frame) {
        frames(1);
        const Vec3 at = s.gameObject().position();
        // Height is left out, as the goal lies at y = 0 and the floor under the soldier need not.
        nearest = std::min(nearest, glm::distance(Vec3(at.x, 0.0f, at.z), goal));
        ASSERT_FALSE(insideGeometry(at)) << "frame " << frame << " at " << at.x << ", " << at.z;
    }
    EXPECT_LE(nearest, 1.0f) << "it did not get there";
    // The goal can be reached, so giving up on a route even once is a failure.
    EXPECT_EQ(s.replans(), 0);
}

TEST_F(SoldierOnLevel, PutElsewhereItWalksOnFromThere) {
    Soldier& s = soldier("soldier_ally", {-16.0f, 0.0f, -18.0f});
    frames(10);
    // A respawn or a script moves the body; the crowd must not pull it back.
    const Vec3 moved{8.0f, 0.0f, -16.0f};
    // Moves the object directly, not through its legs, which have to take up the new place by
    // themselves. The checks below want both: the body still near where it was put, and the legs
    // within a millimetre of the body.
    s.gameObject().setPosition(moved);
    frames(10);
    const Vec3 at = s.gameObject().position();
    EXPECT_LE(glm::distance(Vec3(at.x, 0.0f, at.z), moved), 0.5f);
    EXPECT_LE(glm::distance(s.legs().position(), at), 1e-3f);
}

TEST_F(SoldierOnLevel, AShotHeardOutOfSightIsLookedInto) {
    const Vec3 post{-12.0f, 0.0f, -16.0f};
    Soldier& s = soldier("soldier_enemy", post);  // facing +z
    frames(10);
    const Vec3 shot{-2.0f, 1.5f, -20.0f};  // behind it, 11 m off
    // Stamped with the present game time, so it counts as fresh, and given no source, so it cannot
    // pass for the soldier's own noise. At about 11 m it is well inside the 40 m reach.
    NoiseBoard::report({.position = shot, .radius = 40.0f, .time = engine_.time().gameTime, .source = {}});
    frames(5);
    EXPECT_EQ(s.state(), SoldierState::Investigate);
    // Only a starting value for the minimum; it includes the shot's height, which the distances in
    // the loop leave out.
    float nearest = glm::distance(post, shot);
    for (int frame = 0; frame < 500 && nearest > 2.5f; ++frame) {
        frames(1);
        const Vec3 at = s.gameObject().position();
        nearest = std::min(nearest, glm::distance(Vec3(at.x, 0.0f, at.z), Vec3(shot.x, 0.0f, shot.z)));
    }
    EXPECT_LE(nearest, 2.5f) << "it did not go to see";
}

TEST_F(SoldierOnLevel, ShotAtItRunsToCoverTheThreatCannotSee) {
    GameObject& shooter = soldier("soldier_ally", {0.0f, 0.0f, -20.0f}).gameObject();
    Soldier& s = soldier("soldier_enemy", {2.0f, 0.0f, -13.0f});
    frames(5);
    // Without this the test could pass with a soldier that was hidden from the start and never had
    // to find cover.
    ASSERT_FALSE(levelHides(shooter.position(), s.gameObject().position())) << "it starts in the open";
    // The damage names its shooter, which gives the soldier a threat to hide from.
    s.gameObject().getComponent<AgentHealth>()->applyDamage(10.0f, &shooter);
    bool covered = false;
    for (int frame = 0; frame < 400 && !covered; ++frame) {
        frames(1);
        // All three must hold in the same frame: the state, a chosen cover and legs that have
        // arrived. The check on `cover()` also makes it valid to dereference it after the loop,
        // once the ASSERT has passed.
        covered = s.state() == SoldierState::Cover && s.cover() && s.legs().arrived();
    }
    ASSERT_TRUE(covered) << "still " << EnumNames<SoldierState>::names[static_cast<std::size_t>(s.state())];
    EXPECT_TRUE(levelHides(shooter.position(), s.gameObject().position())) << "the shooter sees it in its cover";
    EXPECT_LE(glm::distance(s.gameObject().position(), s.cover()->position), 1.0f);
}

TEST_F(SoldierOnLevel, AGoalItCannotReachMakesItPlanAgain) {
    // A closed pen in the open: its inside is mesh of its own, out of reach.
    const Vec3 pen{10.0f, 0.0f, -16.0f};
    GameObject& level = object("Environment/Level");
    // Offsets are from the pen's middle. The walls stand 2 m out and are 4.3 m long, which is 2 +
    // 2 plus one thickness of 0.3, so they meet at the corners and leave no gap.
    const struct {
        Vec3 offset;
        Vec3 size;
    } walls[] = {{{0.0f, 1.5f, 2.0f}, {4.3f, 3.0f, 0.3f}},
                 {{0.0f, 1.5f, -2.0f}, {4.3f, 3.0f, 0.3f}},
                 {{2.0f, 1.5f, 0.0f}, {0.3f, 3.0f, 4.3f}},
                 {{-2.0f, 1.5f, 0.0f}, {0.3f, 3.0f, 4.3f}}};
    for (const auto& w : walls) {
        GameObject& o = engine_.createObject("PenWall", &level);
        o.setPosition(pen + w.offset);
        engine_.addBehaviour<BoxCollider>(o).setSize(w.size);
    }
    // The pen is up, and a frame has passed, before the soldier is made, so it meets the closed
    // pen from its very first plan.
    frames(1);
    const Vec3 reachable{-6.0f, 0.0f, -18.0f};
    // The pen is the first of its two points, so it can come to the second, 10 m off on the other
    // side, only after giving up on the first. 30 s are allowed for both.
    Soldier& s =
        soldier("soldier_ally", {4.0f, 0.0f, -18.0f}, {marker("InThePen", pen).ref(), marker("Open", reachable).ref()});
    bool there = false;
    for (int frame = 0; frame < 1500 && !there; ++frame) {
        frames(1);
        const Vec3 at = s.gameObject().position();
        there = glm::distance(Vec3(at.x, 0.0f, at.z), reachable) <= 1.0f;
    }
    EXPECT_GE(s.replans(), 1) << "it never gave up on the pen";
    EXPECT_TRUE(there) << "it did not go on to the next point";
}

TEST_F(SoldierOnLevel, TradingFireInTheOpenItMovesBeforeLong) {
    standingFoe({2.0f, 0.0f, -3.0f});  // in front of it, in the open
    const Vec3 start{2.0f, 0.0f, -13.0f};
    Soldier& s = soldier("soldier_enemy", start);
    frames(20);
    ASSERT_EQ(s.state(), SoldierState::Advance) << "near enough, it stands and fights";
    // Taken from the soldier's own `exposedSeconds`, with a second to spare, so the test follows
    // the tuning. With 4 s exposed, for example, the loop would run at most 5 / 0.02 = 250 frames.
    const double limit = s.exposedSeconds + 1.0;
    for (int frame = 0; frame < static_cast<int>(limit / kDt) && s.state() == SoldierState::Advance; ++frame)
        frames(1);
    EXPECT_NE(s.state(), SoldierState::Advance) << "still standing in the open";
    // A change of state is not enough: one second later it must also have left its place by more
    // than a metre.
    frames(50);
    EXPECT_GT(glm::distance(s.gameObject().position(), start), 1.0f);
}

TEST_F(SoldierOnLevel, FromCoverItPeeksFiresAndGoesBackDown) {
    GameObject& foe = standingFoe({0.0f, 0.0f, -20.0f});
    Soldier& s = soldier("soldier_enemy", {2.0f, 0.0f, -13.0f});
    // The test counts shots by the rounds that leave this gun, so it has to be switched on.
    s.gun->setEnabled(true);
    frames(5);
    s.gameObject().getComponent<AgentHealth>()->applyDamage(10.0f, &foe);
    // The four flags form a chain, each set only once the one before it is: in cover, then
    // peeking, then firing while it peeks, then back in cover. The loop ends with the last, and
    // the separate checks show at which link the chain broke.
    bool covered = false;
    bool peeked = false;
    bool firedPeeking = false;
    bool backDown = false;
    for (int frame = 0; frame < 600 && !backDown; ++frame) {
        // Read before each frame and compared after it, so a drop means a shot in that very frame
        // and a later refill cannot hide it.
        const int rounds = s.gun->rounds();
        frames(1);
        covered = covered || (s.state() == SoldierState::Cover && s.legs().arrived());
        if (covered && s.state() == SoldierState::Peek) peeked = true;
        if (peeked && s.state() == SoldierState::Peek && s.gun->rounds() < rounds) firedPeeking = true;
        backDown = firedPeeking && s.state() == SoldierState::Cover;
    }
    EXPECT_TRUE(covered);
    EXPECT_TRUE(peeked) << "it never looked out of its cover";
    EXPECT_TRUE(firedPeeking) << "it did not shoot when it looked out";
    EXPECT_TRUE(backDown) << "it did not go back into cover";
}

TEST_F(SoldierOnLevel, NearlyDeadItFallsBackToCoverFartherFromTheThreat) {
    GameObject& foe = standingFoe({0.0f, 0.0f, -16.0f});
    const Vec3 start{1.0f, 0.0f, -8.0f};
    Soldier& s = soldier("soldier_enemy", start);
    frames(5);
    AgentHealth& health = *s.gameObject().getComponent<AgentHealth>();
    // Given as a share of `maxHealth`, so the wound stays grave however much health the soldier
    // has.
    health.applyDamage(health.maxHealth * 0.8f, &foe);
    bool retreated = false;
    bool covered = false;
    for (int frame = 0; frame < 600 && !covered; ++frame) {
        frames(1);
        retreated = retreated || s.state() == SoldierState::Retreat;
        // Cover counts only after a retreat; cover reached in the ordinary way would not show that
        // it fell back.
        covered = retreated && s.state() == SoldierState::Cover && s.legs().arrived();
    }
    ASSERT_TRUE(retreated);
    ASSERT_TRUE(covered) << "it found no cover to fall back to";
    const auto fromFoe = [&](const Vec3& p) { return glm::distance(Vec3(p.x, 0.0f, p.z), foe.position()); };
    // It began about 8.1 m from the foe and must end farther off than that, as well as hidden from
    // it.
    EXPECT_GT(fromFoe(s.gameObject().position()), fromFoe(start));
    EXPECT_TRUE(levelHides(foe.position(), s.gameObject().position())) << "the threat sees it where it fell back to";
}

TEST_F(SoldierOnLevel, ItsBodyShowsWhatItDoes) {
    GameObject& foe = standingFoe({0.0f, 0.0f, -20.0f});
    Soldier& s = soldier("soldier_enemy", {2.0f, 0.0f, -13.0f});
    s.gun->setEnabled(true);
    Animator& body = *s.animator.get();
    frames(5);
    s.gameObject().getComponent<AgentHealth>()->applyDamage(10.0f, &foe);
    // Gathered over 12 s in no set order; each flag stays set once seen. `aimOff` starts at 180,
    // so a soldier that never aims fails the last check too.
    struct Seen {
        bool hit = false, running = false, crouched = false, aimed = false, fired = false;
        float aimOff = 180.0f;  ///< the least angle between its facing and the foe while it aimed
    } seen;
    for (int frame = 0; frame < 600; ++frame) {
        frames(1);
        seen.hit = seen.hit || body.getBool("hit");
        seen.running = seen.running || body.getFloat("speed") > 2.0f;
        seen.crouched = seen.crouched || (s.state() == SoldierState::Cover && body.getBool("crouch"));
        seen.aimed = seen.aimed || (s.state() == SoldierState::Peek && body.getBool("aim"));
        seen.fired = seen.fired || body.getBool("fire");
        if (s.state() == SoldierState::Peek && body.getBool("aim")) {
            const Vec3 facing = s.gameObject().forward();
            const Vec3 toFoe = glm::normalize(Vec3(foe.position().x - s.gameObject().position().x, 0.0f,
                                                   foe.position().z - s.gameObject().position().z));
            // The angle below is taken between level directions, so the facing has to be level for
            // it to measure the turn alone.
            ASSERT_NEAR(facing.y, 0.0f, 1e-4f) << "it leans";
            // Rounding can take the dot product of two unit vectors just past 1, where acos gives
            // NaN; the clamp keeps the best aligned frame from being lost. The least angle is kept
            // because the body may still be turning when the aim begins.
            seen.aimOff =
                std::min(seen.aimOff, glm::degrees(std::acos(std::clamp(glm::dot(facing, toFoe), -1.0f, 1.0f))));
        }
    }
    EXPECT_TRUE(seen.hit) << "hurt";
    EXPECT_TRUE(seen.running) << "running for cover";
    EXPECT_TRUE(seen.crouched) << "in cover";
    EXPECT_TRUE(seen.aimed) << "peeking";
    EXPECT_TRUE(seen.fired);
    EXPECT_LT(seen.aimOff, 10.0f) << "it turns its body to the foe it aims at";
}

class GrenadeThrow : public AgentsOnLevel {};

TEST_F(GrenadeThrow, AFoeThatHidBehindCoverInRangeGetsAGrenadeOnce) {
    GameObject& foe = standingFoe({0.0f, 0.0f, -12.0f});

    // A table that takes chance out of the test: a grenade use of 1, and a cool-down of 60 s that
    // outlasts the 8 s watched below, so a second throw cannot be blamed on a cool-down that
    // ended.
    auto always = std::make_shared<AgentDifficulty>();
    always->grenadeUse = 1.0f;
    always->grenadeCooldown = 60.0f;
    // The settings are made on the held object, before its soldier starts. It is turned by 180
    // degrees to face -z, with the foe 10.8 m away and about 22 degrees to the side.
    GameObject& thrower = engine_.instantiate(
        *content_.objectTemplate("soldier_enemy", engine_),
        {.position = {4.0f, 0.0f, -2.0f}, .rotation = quatFromEuler({0.0f, 180.0f, 0.0f})}, [&](GameObject& held) {
            Soldier* s = held.getComponent<Soldier>();
            s->patrolRadius = 0.0f;
            // The same table in all three places, so it does not matter which level is played.
            s->difficulties = {always, always, always};
        });
    Soldier& s = *thrower.getComponent<Soldier>();
    s.gun->setEnabled(false);
    frames(20);
    const Sighting* seen = s.senses().memoryOf(foe);
    ASSERT_TRUE(seen && seen->visible) << "it should see the foe in the open first";
    // None may be in the air yet, or the count below would include a throw made at a foe in plain
    // sight.
    ASSERT_EQ(engine_.findFirst<AgentGrenade>(), nullptr);

    // Copied before the foe moves, because `seen` points into a memory that later looks may
    // change.
    const Vec3 lastSeen = seen->lastSeen;
    // Behind the crate at (4, -10), 10 m from the thrower.
    foe.setPosition({4.0f, 0.0f, -12.0f});
    ObjectRef grenade;
    int thrown = 0;
    std::optional<Vec3> landed;
    for (int frame = 0; frame < 400; ++frame) {
        frames(1);
        AgentGrenade* g = engine_.findFirst<AgentGrenade>();
        // The same grenade is found again frame after frame, so a throw is counted only when the
        // object differs from the last one noted.
        if (g && !(g->gameObject().ref() == grenade)) {
            ++thrown;
            grenade = g->gameObject().ref();
            EXPECT_EQ(g->thrower.get(), &thrower);
        }
        // Where it first comes down to the floor; it may bounce and roll on from there.
        if (GameObject* flying = grenade.get(); flying && !landed && flying->position().y < 0.3f)
            landed = flying->position();
    }
    ASSERT_EQ(thrown, 1) << "one grenade, then the cool-down";
    // It knows no better than where it saw the foe last.
    ASSERT_TRUE(landed);
    // The foe really stands 4 m from where it was last seen, so a grenade aimed at its true place
    // would come down outside these 1.5 m.
    EXPECT_LE(glm::distance(Vec3(landed->x, 0.0f, landed->z), lastSeen), 1.5f)
        << "it came down at " << landed->x << ", " << landed->z;
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// A foe that drops out of sight (under the floor here) is hunted where it was last seen: by a
// flank round that place or a search of it.
TEST_F(SoldierOnLevel, AFoeThatHidIsHuntedWhereItWasLastSeen) {
    const Vec3 seen{2.0f, 0.0f, -3.0f};
    GameObject& foe = standingFoe(seen);
    Soldier& s = soldier("soldier_enemy", {2.0f, 0.0f, -13.0f});
    frames(20);
    ASSERT_EQ(s.state(), SoldierState::Advance) << "it has seen the foe";
    // Straight down by 30 m, so the place to be hunted keeps its x and z while the foe itself is
    // out of reach.
    foe.setPosition(seen + Vec3(0.0f, -30.0f, 0.0f));
    bool hunted = false;
    // Stays huge until the hunt begins, so ground covered in Advance does not count and a soldier
    // that never hunts fails the distance check as well.
    float nearest = 1e9f;
    for (int frame = 0; frame < 2000 && nearest > 3.0f; ++frame) {
        frames(1);
        hunted = hunted || s.state() == SoldierState::Flank || s.state() == SoldierState::Search;
        const Vec3 at = s.gameObject().position();
        if (hunted) nearest = std::min(nearest, glm::distance(Vec3(at.x, 0.0f, at.z), seen));
    }
    EXPECT_TRUE(hunted) << "still " << EnumNames<SoldierState>::names[static_cast<std::size_t>(s.state())];
    EXPECT_LE(nearest, 3.0f) << "it never came to where the foe was last seen";
}

// Guns silent on both sides: only the rifle butt can hurt a foe who stands within reach.
TEST_F(SoldierOnLevel, AFoeWithinReachGetsTheRifleButt) {
    Soldier& striker = soldier("soldier_enemy", {0.0f, 0.0f, -10.0f});
    Soldier& victim = soldier("soldier_ally", {0.0f, 0.0f, -11.2f});
    AgentHealth& hurt = *victim.gameObject().getComponent<AgentHealth>();
    // Read from the striker's own component, so the check follows its tuning. The two start 1.2 m
    // apart.
    const float reach = striker.gameObject().getComponent<AgentMelee>()->range;
    bool struck = false;
    for (int frame = 0; frame < 250 && !struck; ++frame) {
        frames(1);
        struck = hurt.health < hurt.maxHealth;
    }
    ASSERT_TRUE(struck) << "no strike within 5 s";
    // The loop stops in the frame where the victim's health first drops, so this is their distance
    // at the blow.
    EXPECT_LE(glm::distance(striker.gameObject().position(), victim.gameObject().position()), reach);
}

}  // namespace
}  // namespace sl::test
