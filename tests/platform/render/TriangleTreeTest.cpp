/*
 * Checks whether TriangleTree reports a ray as blocked by a triangle within a given reach. Fixed
 * rays against a single flat triangle settle the rules for direction, reach, edges and contact
 * with the surface. A seeded random scene then compares one tree over many triangles with a
 * separate tree for each of them, so a difference points at how the large tree divides and
 * searches its triangles. An empty tree is tried last.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.hpp"
#include "platform/render/TriangleTree.hpp"

namespace sl {
namespace {

// One triangle lying flat at height 1 over the square [0, 2] × [0, 2], half of it.
const std::vector<Triangle> kOne{{{0, 1, 0}, {0, 1, 2}, {2, 1, 0}}};

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    bool blocked;
};

class TriangleRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(TriangleRayTest, MeetsTheTriangleOnlyAlongTheRayWithinReach) {
    const RayCase& c = GetParam();
    EXPECT_EQ(TriangleTree(kOne).blocked(c.origin, c.direction, c.maxDistance), c.blocked);
}

// The triangle covers x + z up to 2: the point (0.5, 0.5) lies inside it, while (1.5, 1.5) sums to
// 3 and misses. Slanted rises 1 while moving 1 along x, so it meets the plane at (0, 1, 0.5), on
// an edge, after about 1.41. A ray that runs within the plane, or starts on it at distance 0,
// counts as not blocked.
INSTANTIATE_TEST_SUITE_P(Rays, TriangleRayTest,
                         ::testing::Values(RayCase{"UpThroughIt", {0.5f, 0, 0.5f}, {0, 1, 0}, 5, true},
                                           RayCase{"DownOntoItsBack", {0.5f, 3, 0.5f}, {0, -1, 0}, 5, true},
                                           RayCase{"AwayFromIt", {0.5f, 0, 0.5f}, {0, -1, 0}, 5, false},
                                           RayCase{"ShortOfIt", {0.5f, 0, 0.5f}, {0, 1, 0}, 0.9f, false},
                                           RayCase{"PastItsLongEdge", {1.5f, 0, 1.5f}, {0, 1, 0}, 5, false},
                                           RayCase{"Slanted", {-1, 0, 0.5f}, {0.7071f, 0.7071f, 0}, 5, true},
                                           RayCase{"AlongItsPlane", {-1, 1, 0.5f}, {1, 0, 0}, 5, false},
                                           RayCase{"FromItsOwnSurface", {0.5f, 1, 0.5f}, {0, 1, 0}, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tree must answer as testing every triangle would, whatever the split it chose.
TEST(TriangleTree, AnswersAsTestingEveryTriangleDoes) {
    // The fixed seed repeats the same scene, so the ray number in a failure message can be found
    // again.
    Random random(11);
    std::vector<Triangle> triangles;
    for (int i = 0; i < 600; ++i) {
        const Vec3 at{random.range(-20.0f, 20.0f), random.range(0.0f, 6.0f), random.range(-20.0f, 20.0f)};
        const auto corner = [&] {
            return at + Vec3(random.range(-2.0f, 2.0f), random.range(-2.0f, 2.0f), random.range(-2.0f, 2.0f));
        };
        triangles.push_back({corner(), corner(), corner()});
    }
    const TriangleTree tree(triangles);
    ASSERT_EQ(tree.triangleCount(), triangles.size());
    int blocked = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 origin{random.range(-22.0f, 22.0f), random.range(-1.0f, 7.0f), random.range(-22.0f, 22.0f)};
        // The small offset keeps a draw of three zeros from reaching normalize, which would divide
        // by a length of 0.
        const Vec3 direction = glm::normalize(
            Vec3(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)) + Vec3(1e-3f));
        const float reach = random.range(1.0f, 30.0f);
        bool any = false;
        for (const Triangle& t : triangles)
            any = any || TriangleTree({t}).blocked(origin, direction, reach);
        EXPECT_EQ(tree.blocked(origin, direction, reach), any) << "ray " << i;
        blocked += any ? 1 : 0;
    }
    // Both answers must be common, or the comparison shows little.
    EXPECT_GT(blocked, 400);
    EXPECT_LT(blocked, 1600);
}

TEST(TriangleTree, AnEmptyTreeBlocksNothing) {
    EXPECT_FALSE(TriangleTree({}).blocked({0, 0, 0}, {0, 1, 0}, 100));
}

}  // namespace
}  // namespace sl
