// Soldiers on the shipped gameplay level, stepped in fixed frames: they walk the navmesh across
// it without entering the level's geometry, run for cover that the threat cannot see when they
// are shot at, and plan again when a goal cannot be reached.

#include <gtest/gtest.h>

#include "AgentsOnLevel.hpp"
#include "platform/ai/nav/CoverMap.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace sl::test {
namespace {

class SoldierOnLevel : public AgentsOnLevel {};

TEST_F(SoldierOnLevel, WalksAcrossTheLevelByTheNavmeshAndNeverThroughIt) {
    const Vec3 start{-16.0f, 0.0f, -18.0f};
    const Vec3 goal{12.0f, 0.0f, 14.0f};
    Soldier& s = soldier("soldier_ally", start, {marker("Goal", goal).ref()});
    float nearest = glm::distance(start, goal);
    for (int frame = 0; frame < 2500 && nearest > 1.0f; ++frame) {
        frames(1);
        const Vec3 at = s.gameObject().position();
        nearest = std::min(nearest, glm::distance(Vec3(at.x, 0.0f, at.z), goal));
        ASSERT_FALSE(insideGeometry(at)) << "frame " << frame << " at " << at.x << ", " << at.z;
    }
    EXPECT_LE(nearest, 1.0f) << "it did not get there";
    EXPECT_EQ(s.replans(), 0);
}

TEST_F(SoldierOnLevel, ShotAtItRunsToCoverTheThreatCannotSee) {
    GameObject& shooter = soldier("soldier_ally", {0.0f, 0.0f, -20.0f}).gameObject();
    Soldier& s = soldier("soldier_enemy", {2.0f, 0.0f, -13.0f});
    frames(5);
    const auto seenByShooter = [&] {
        const Vec3 eye = shooter.position() + kUp * CoverMap::kThreatEyeHeight;
        const Vec3 body = s.gameObject().position() + kUp * CoverMap::kHiddenHeight;
        RayHit hit;
        return !physics_.world().raycast(eye, glm::normalize(body - eye), glm::distance(eye, body), hit,
                                         kNavGeometryLayers);
    };
    ASSERT_TRUE(seenByShooter()) << "it starts in the open";
    s.gameObject().getComponent<AgentHealth>()->applyDamage(10.0f, &shooter);
    bool covered = false;
    for (int frame = 0; frame < 400 && !covered; ++frame) {
        frames(1);
        covered = s.state() == SoldierState::Cover && s.cover() && s.legs().arrived();
    }
    ASSERT_TRUE(covered) << "still " << EnumNames<SoldierState>::names[static_cast<std::size_t>(s.state())];
    EXPECT_FALSE(seenByShooter()) << "the shooter sees it in its cover";
    EXPECT_LE(glm::distance(s.gameObject().position(), s.cover()->position), 1.0f);
}

TEST_F(SoldierOnLevel, AGoalItCannotReachMakesItPlanAgain) {
    // A closed pen in the open: its inside is mesh of its own, out of reach.
    const Vec3 pen{10.0f, 0.0f, -16.0f};
    GameObject& level = object("Environment/Level");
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
    frames(1);
    const Vec3 reachable{-6.0f, 0.0f, -18.0f};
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

}  // namespace
}  // namespace sl::test
