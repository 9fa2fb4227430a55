// Paths on the navmesh of a small level: a floor and a wall across the straight way, searched a
// slice per frame within the surface's budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavTestSupport.hpp"

namespace sl::test {
namespace {

// A wall 1 m thick from z = -5 to z = 5 across x = 0, 3 m tall.
constexpr float kWallHalfLength = 5.0f;
constexpr float kWallHalfThickness = 0.5f;

class NavPathTest : public NavTest {
protected:
    NavPathTest() {
        floor();
        // The box takes full sizes, hence the doubled halves: 1 by 3 by 10 m, with the centre at
        // half the height so that it stands on y = 0.
        box("Wall", {0.0f, 1.5f, 0.0f}, {2 * kWallHalfThickness, 3.0f, 2 * kWallHalfLength});
    }
};

// True when the segment from a to b passes over the wall's footprint, sampled every 5 cm.
bool crossesWall(const Vec3& a, const Vec3& b) {
    // At least one sample, so that two equal points do not divide zero by zero below. The count is
    // rounded down, which can stretch the step a little: a 0.12 m segment gets 2 steps of 6 cm.
    const int samples = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
    for (int i = 0; i <= samples; ++i) {
        const Vec3 p = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(samples));
        // Strict comparisons, so a leg that just touches a face or an end of the wall does not
        // count as crossing. Height is ignored.
        if (std::abs(p.x) < kWallHalfThickness && std::abs(p.z) < kWallHalfLength) return true;
    }
    return false;
}

// Sums the legs between neighbouring corners. An empty list or a single corner has no leg and
// gives 0.
float lengthOf(const std::vector<Vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// The straight way would be 8 m. The shortest detour touches the wall's end at (0, 5), which makes
// 2 * hypot(4, 5), about 12.8 m, and the path must be longer still because the mesh keeps a body's
// radius off the wall.
TEST_F(NavPathTest, APathGoesRoundTheWallFromEndToEnd) {
    NavSurface& nav = surface();
    ASSERT_TRUE(nav.ready());
    std::vector<Vec3> corners;
    ASSERT_EQ(awaitPath(nav, nav.requestPath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}), corners), PathState::Found);
    // Start, at least one turn and the end: a list of two corners would be the straight line
    // through the wall.
    ASSERT_GE(corners.size(), 3u);
    expectNear(corners.front(), {-4.0f, 0.0f, 0.0f}, 0.2f);
    expectNear(corners.back(), {4.0f, 0.0f, 0.0f}, 0.2f);
    for (std::size_t i = 1; i < corners.size(); ++i)
        EXPECT_FALSE(crossesWall(corners[i - 1], corners[i])) << "leg " << i;
    // Round an end of the wall: at least out to z = 5 and back, on both sides.
    EXPECT_GT(lengthOf(corners), 2.0f * std::hypot(4.0f, kWallHalfLength));
}

TEST_F(NavPathTest, NearestPointsKnowTheWall) {
    NavSurface& nav = surface();
    // A point inside the wall comes out beside it, a body's radius off its face.
    const std::optional<Vec3> beside = nav.nearestPoint({0.2f, 1.0f, 0.0f});
    ASSERT_TRUE(beside.has_value());
    // The 5 cm are slack for the mesh's precision; the point may lie on either side of the wall,
    // hence the absolute value.
    EXPECT_GE(std::abs(beside->x), kWallHalfThickness + nav.agentRadius - 0.05f);
    EXPECT_NEAR(beside->y, 0.0f, 0.2f);
    EXPECT_FALSE(nav.nearestPoint({0.0f, 0.0f, 40.0f}).has_value()) << "20 m past the floor's edge";
}

TEST_F(NavPathTest, RandomPointsNearAPlaceLieOnTheMeshWithinTheRadius) {
    NavSurface& nav = surface();
    const Vec3 centre{-3.0f, 0.0f, 0.0f};
    // The points are random, so one draw would prove little; each of the 50 has to keep the rules.
    for (int i = 0; i < 50; ++i) {
        const std::optional<Vec3> p = nav.randomPointNear(centre, 4.0f);
        ASSERT_TRUE(p.has_value());
        // The height is flattened to the centre's y = 0, so the radius is measured on the ground
        // alone.
        EXPECT_LE(glm::distance(Vec3(p->x, 0.0f, p->z), centre), 4.0f + 1e-3f);
        // The circle reaches x = 1, past the wall's far face at 0.5, so a plain distance test
        // would let points behind the wall through. On foot the wall's end alone is hypot(3, 5),
        // about 5.8 m, away.
        EXPECT_LT(p->x, -kWallHalfThickness) << "behind the wall from the centre: not on foot within 4 m";
        // The tight search extents, 5 cm sideways, make this a test that the point itself is on
        // the mesh and not merely near it.
        const std::optional<Vec3> onMesh = nav.nearestPoint(*p, {0.05f, 0.3f, 0.05f});
        ASSERT_TRUE(onMesh.has_value());
    }
    EXPECT_FALSE(nav.randomPointNear({0.0f, 0.0f, 40.0f}, 4.0f).has_value());
}

TEST_F(NavPathTest, AnswersForEndsOffTheMeshAndForgottenOrUnknownTicketsAreFailed) {
    NavSurface& nav = surface();
    std::vector<Vec3> corners;
    EXPECT_EQ(nav.pathResult(nav.requestPath({-4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 40.0f}), corners), PathState::Failed)
        << "answered at once, with no frame";
    // A path that would be found if it were left alone, as the first test shows; after forget its
    // ticket must read Failed even once frames have passed.
    const PathTicket forgotten = nav.requestPath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
    nav.forget(forgotten);
    frames(5);
    EXPECT_EQ(nav.pathResult(forgotten, corners), PathState::Failed);
    EXPECT_EQ(nav.pathResult(PathTicket{12345}, corners), PathState::Failed);
    // The same list went through all three failed answers, and none of them may leave corners in
    // it.
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavPathTest, FiftyRequestsAtOnceAreServedAcrossFramesWithinTheBudget) {
    NavSurface& nav = surface();
    ASSERT_TRUE(nav.ready());
    PathPlanner& planner = nav.world()->planner();
    std::vector<PathTicket> tickets;
    for (int i = 0; i < 50; ++i) {
        // Starts run from z = -9 to 8.64 and each goal mirrors its start, so every straight line
        // passes through (0, 0), the middle of the wall, and every search has to find a detour.
        const float z = -9.0f + 0.36f * static_cast<float>(i);
        tickets.push_back(nav.requestPath({-8.0f, 0.0f, z}, {8.0f, 0.0f, -z}));
    }
    constexpr int kBudget = 20;
    int servingFrames = 0;
    int spent = 0;
    // The planner is served by hand and no engine frame runs, so the whole cost is seen here. The
    // cap of 1000 rounds turns a queue that never empties into a failure instead of a hang.
    while (planner.pending() > 0 && servingFrames < 1000) {
        const int frame = planner.serve(kBudget);
        EXPECT_LE(frame, kBudget) << "frame " << servingFrames;
        spent += frame;
        ++servingFrames;
    }
    EXPECT_GT(spent, kBudget) << "the searches together need more than one frame's budget";
    EXPECT_GE(servingFrames * kBudget, spent);
    // Read after the queue has drained, so every ticket must already have its answer without
    // further serving.
    std::vector<Vec3> corners;
    for (const PathTicket& t : tickets)
        EXPECT_EQ(nav.pathResult(t, corners), PathState::Found) << "ticket " << t.id;
}

TEST_F(NavPathTest, TheSurfaceServesWaitingPathsEachFrameButNotWhileTheGameIsFrozen) {
    NavSurface& nav = surface();
    nav.pathBudget = 50;
    const PathTicket ticket = nav.requestPath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
    std::vector<Vec3> corners;
    // Frozen before the first frame after the request, so no search step can have slipped in; the
    // same ticket is then answered once time runs again.
    engine_.setTimeScale(0.0f);
    frames(20);
    EXPECT_EQ(nav.pathResult(ticket, corners), PathState::Pending);
    engine_.setTimeScale(1.0f);
    EXPECT_EQ(awaitPath(nav, ticket, corners), PathState::Found);
}

}  // namespace
}  // namespace sl::test
