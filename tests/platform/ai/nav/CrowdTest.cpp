// Agents of the crowd walking a small level: they arrive, keep to the mesh, pass each other and
// steer round an obstacle that the crowd itself never moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "NavTestSupport.hpp"
#include "platform/ai/nav/CrowdObstacle.hpp"

namespace sl::test {
namespace {

// Sends agents over a floor with three blocks and, in most runs, samples them every frame, so that
// a brief cut through a block or a shove fails as surely as a wrong end point. The fixture lays
// the geometry first; a test then takes the surface, adds agents or obstacles, and addresses both
// by the integer id it got back. `moveTo` sets a target and the walking happens in the frames
// stepped afterwards, at 50 to the second. The blocks end at z 8, which leaves the lane at z 12
// free for the tests that want no obstacle but their own.
struct Footprint {
    Vec3 centre;
    Vec3 size;
};

// Three blocks on the way from one corner to the other.
const std::array kBlocks{Footprint{{-6.0f, 1.0f, -6.0f}, {3.0f, 2.0f, 3.0f}},
                         Footprint{{0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 1.0f}},
                         Footprint{{7.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 6.0f}}};

class CrowdTest : public NavTest {
protected:
    CrowdTest() {
        floor();
        for (const Footprint& b : kBlocks)
            box("Block", b.centre, b.size);
    }
};

// Looks at the footprint from above and ignores height; a point exactly on a face is outside. The
// first block covers -7.5 to -4.5 on both axes, so (-5, 0, -5), 1 m from its centre on each, is
// inside. It reads the same `kBlocks` the fixture builds from, so check and geometry stay in step.
bool insideABlock(const Vec3& p) {
    return std::any_of(kBlocks.begin(), kBlocks.end(), [&](const Footprint& b) {
        return std::abs(p.x - b.centre.x) < b.size.x / 2 && std::abs(p.z - b.centre.z) < b.size.z / 2;
    });
}

TEST_F(CrowdTest, AnAgentCrossesTheLevelOnTheMeshAndStopsAtItsTarget) {
    NavSurface& nav = surface();
    const Vec3 target{15.0f, 0.0f, 15.0f};
    const int agent = nav.addAgent({-15.0f, 0.0f, -15.0f}, {});
    ASSERT_GE(agent, 0);
    // The straight line between these corners runs through all three blocks, so arriving takes
    // real path finding.
    ASSERT_TRUE(nav.moveTo(agent, target));
    float fastest = 0.0f;
    for (int frame = 0; frame < 20 * 50; ++frame) {  // 20 s, well over the 12 s the 42 m need at 3.5 m/s
        frames(1);
        const Vec3 p = nav.agentPosition(agent);
        ASSERT_FALSE(insideABlock(p)) << "frame " << frame;
        // The search box is narrow sideways and tall in height: the mesh may lie a little above or
        // below the agent, but must be right under it.
        const std::optional<Vec3> onMesh = nav.nearestPoint(p, {0.05f, 0.5f, 0.05f});
        ASSERT_TRUE(onMesh.has_value()) << "off the mesh at frame " << frame;
        ASSERT_LT(glm::distance(Vec3(onMesh->x, 0.0f, onMesh->z), Vec3(p.x, 0.0f, p.z)), 0.01f) << "frame " << frame;
        fastest = std::max(fastest, glm::length(nav.agentVelocity(agent)));
    }
    // Height is multiplied away, since the target is given at y 0 and the mesh need not lie
    // exactly there.
    expectNear(nav.agentPosition(agent) * Vec3(1, 0, 1), target, 0.3f);
    EXPECT_LT(glm::length(nav.agentVelocity(agent)), 0.05f) << "at rest on arrival";
    EXPECT_LE(fastest, CrowdAgentDef{}.maxSpeed + 0.01f);
    // Without a lower bound, an agent that crept along would satisfy the speed limit too.
    EXPECT_GT(fastest, CrowdAgentDef{}.maxSpeed * 0.8f);
}

TEST_F(CrowdTest, TwoAgentsSwappingPlacesPassEachOther) {
    NavSurface& nav = surface();
    const Vec3 west{-15.0f, 0.0f, 12.0f};
    const Vec3 east{15.0f, 0.0f, 12.0f};
    const int a = nav.addAgent(west, {});
    const int b = nav.addAgent(east, {});
    ASSERT_TRUE(nav.moveTo(a, east));
    ASSERT_TRUE(nav.moveTo(b, west));
    float closest = 1e9f;
    for (int frame = 0; frame < 15 * 50; ++frame) {
        frames(1);
        closest = std::min(closest, glm::distance(nav.agentPosition(a), nav.agentPosition(b)));
    }
    // Bodies 0.8 m wide have a radius of 0.4 m, so the centres must stay more than 0.6 m apart.
    // Touching would be 0.8 m, which leaves 0.2 m for bodies brushing past each other.
    EXPECT_GT(closest, CrowdAgentDef{}.radius * 1.5f) << "two bodies 0.8 m wide overlapped";
    expectNear(nav.agentPosition(a) * Vec3(1, 0, 1), east, 0.5f);
    expectNear(nav.agentPosition(b) * Vec3(1, 0, 1), west, 0.5f);
}

TEST_F(CrowdTest, AgentsSteerRoundAnObstacleThatOnlyItsOwnerMoves) {
    NavSurface& nav = surface();
    const Vec3 standing{0.0f, 0.0f, 12.0f};
    const int player = nav.addObstacle(standing, 0.5f);
    ASSERT_GE(player, 0);
    // The obstacle is put on the mesh, up to 0.15 m from where it was asked for. Later checks
    // compare with this position, so that offset is not taken for a push.
    const Vec3 placed = nav.agentPosition(player);
    expectNear(placed, standing, 0.15f);
    const int agent = nav.addAgent({-12.0f, 0.0f, 12.0f}, {});
    ASSERT_TRUE(nav.moveTo(agent, {12.0f, 0.0f, 12.0f}));
    EXPECT_FALSE(nav.moveTo(player, {5.0f, 0.0f, 5.0f})) << "an obstacle takes no orders";
    float closest = 1e9f;
    for (int frame = 0; frame < 12 * 50; ++frame) {
        frames(1);
        closest = std::min(closest, glm::distance(nav.agentPosition(agent), nav.agentPosition(player)));
        ASSERT_LT(glm::distance(nav.agentPosition(player), placed), 1e-3f) << "pushed at frame " << frame;
    }
    // 0.5 + 0.4 * 0.75 = 0.8 m between centres, a little less than the 0.9 m at which the two
    // circles touch.
    EXPECT_GT(closest, 0.5f + CrowdAgentDef{}.radius * 0.75f);
    expectNear(nav.agentPosition(agent) * Vec3(1, 0, 1), {12.0f, 0.0f, 12.0f}, 0.5f);

    // A throng sent to the obstacle's own place presses against it and does not shove it.
    for (int i = 0; i < 8; ++i) {
        // Eight starts evenly spread on a circle of 6 m: for i = 2 the angle is a quarter turn,
        // which gives (0, 0, 18).
        const float angle = static_cast<float>(i) * glm::two_pi<float>() / 8.0f;
        const int other = nav.addAgent(standing + 6.0f * Vec3(std::cos(angle), 0.0f, std::sin(angle)), {});
        ASSERT_TRUE(nav.moveTo(other, standing));
    }
    for (int frame = 0; frame < 6 * 50; ++frame) {
        frames(1);
        ASSERT_LT(glm::distance(nav.agentPosition(player), placed), 1e-3f) << "shoved at frame " << frame;
    }

    nav.moveObstacle(player, {3.0f, 0.0f, 14.0f});
    frames(1);
    expectNear(nav.agentPosition(player), {3.0f, 0.0f, 14.0f}, 0.2f);
    // z 40 is off the mesh, so the move is dropped and the obstacle keeps its last valid place.
    nav.moveObstacle(player, {3.0f, 0.0f, 40.0f});
    frames(1);
    expectNear(nav.agentPosition(player), {3.0f, 0.0f, 14.0f}, 0.2f);
}

// The player's way into the crowd: an object with a crowd obstacle is steered round while it is
// enabled, wherever it has moved, and no longer once it is switched off.
TEST_F(CrowdTest, AnObjectWithACrowdObstacleIsSteeredRoundUntilSwitchedOff) {
    NavSurface& nav = surface();
    GameObject& player = engine_.createObject("Player");
    player.setPosition({0.0f, 0.0f, 20.0f});
    engine_.addBehaviour<CrowdObstacle>(player).radius = 0.5f;
    frames(1);
    ASSERT_FALSE(nav.built()) << "an obstacle alone asks for no navmesh";
    // `ready()` is what brings the mesh up; until this call the obstacle's object has lived
    // through a frame without one.
    ASSERT_TRUE(nav.ready());
    frames(1);
    // Moved from beside the lane right onto it after the mesh was built, so the crossing below can
    // pass only if the obstacle follows its object.
    player.setPosition({0.0f, 0.0f, 12.0f});
    const auto closestOnACrossing = [&](const Vec3& from, const Vec3& to) {
        const int agent = nav.addAgent(from, {});
        EXPECT_TRUE(nav.moveTo(agent, to));
        float closest = 1e9f;
        for (int frame = 0; frame < 12 * 50; ++frame) {
            frames(1);
            closest = std::min(closest, glm::distance(nav.agentPosition(agent) * Vec3(1, 0, 1), player.position()));
        }
        // Left in place, this agent would stand on the target of the next crossing and disturb its
        // result.
        nav.removeAgent(agent);
        return closest;
    };
    EXPECT_GT(closestOnACrossing({-12.0f, 0.0f, 12.0f}, {12.0f, 0.0f, 12.0f}), 0.5f + CrowdAgentDef{}.radius * 0.75f)
        << "it walked into the obstacle where its object went";
    player.setActive(false);
    // At 3.5 m/s a frame covers 0.07 m, so the samples are dense enough to show a walk straight
    // over the spot.
    EXPECT_LT(closestOnACrossing({-12.0f, 0.0f, 12.0f}, {12.0f, 0.0f, 12.0f}), 0.3f)
        << "the obstacle outlived its object";
}

TEST_F(CrowdTest, StopWarpAndSpeedActOnTheAgentAtOnce) {
    NavSurface& nav = surface();
    const int agent = nav.addAgent({-15.0f, 0.0f, 12.0f}, {});
    ASSERT_TRUE(nav.moveTo(agent, {15.0f, 0.0f, 12.0f}));
    frames(50);
    nav.stop(agent);
    // Taken before another frame runs, so any gliding on after `stop` shows up as distance from
    // here.
    const Vec3 stopped = nav.agentPosition(agent);
    frames(50);
    expectNear(nav.agentPosition(agent), stopped, 0.05f);
    EXPECT_LT(glm::length(nav.agentVelocity(agent)), 1e-3f);

    // Warped, it stands at the new place and goes on to its target from there.
    ASSERT_TRUE(nav.moveTo(agent, {15.0f, 0.0f, 12.0f}));
    // The target given before the warp must survive it, as no new `moveTo` follows. The 0.5 m of
    // height is dropped as the agent is set on the mesh.
    nav.warp(agent, {10.0f, 0.5f, -15.0f});
    expectNear(nav.agentPosition(agent), {10.0f, 0.0f, -15.0f}, 0.15f);
    frames(15 * 50);
    expectNear(nav.agentPosition(agent) * Vec3(1, 0, 1), {15.0f, 0.0f, 12.0f}, 0.3f);

    nav.setMaxSpeed(agent, 1.0f);
    ASSERT_TRUE(nav.moveTo(agent, {-15.0f, 0.0f, 12.0f}));
    frames(3 * 50);
    // After 3 s at 1 m/s it has some 27 m still to go, so this measures steady walking and not
    // braking at the target.
    EXPECT_LE(glm::length(nav.agentVelocity(agent)), 1.0f + 1e-3f);
    EXPECT_GT(glm::length(nav.agentVelocity(agent)), 0.9f);
}

TEST_F(CrowdTest, CallsForAgentsThatAreNoneDoNothing) {
    NavSurface& nav = surface();
    EXPECT_EQ(nav.addAgent({0.0f, 0.0f, 40.0f}, {}), -1) << "off the mesh";
    const int gone = nav.addAgent({-15.0f, 0.0f, 12.0f}, {});
    nav.removeAgent(gone);
    // Three kinds of id that name no agent: one already removed, a negative one as a failed
    // `addAgent` returns, and one far beyond the agents added.
    for (int id : {gone, -1, 100000}) {
        EXPECT_FALSE(nav.moveTo(id, {0.0f, 0.0f, 12.0f})) << id;
        nav.stop(id);
        nav.warp(id, {0.0f, 0.0f, 12.0f});
        nav.setMaxSpeed(id, 1.0f);
        EXPECT_EQ(nav.agentPosition(id), Vec3(0.0f)) << id;
        EXPECT_FALSE(nav.onLink(id)) << id;
    }
}

}  // namespace
}  // namespace sl::test
