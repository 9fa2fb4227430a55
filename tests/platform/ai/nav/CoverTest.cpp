// Cover spots beside the obstacles of a small level, and their rating against a threat.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NavTestSupport.hpp"

namespace sl::test {
namespace {

// A crate lower than a standing head and a wall higher than one, far apart.
constexpr Vec3 kCrateCentre{0.0f, 0.65f, 0.0f};
// Height and centre belong together: 1.3 m high around y 0.65 puts the crate's foot on the floor
// at y 0. Its footprint runs from -1 to 1 on x and z.
constexpr Vec3 kCrateSize{2.0f, 1.3f, 2.0f};
constexpr Vec3 kWallCentre{10.0f, 1.5f, 0.0f};
// Thin on x and 8 m long on z, it stands from x 9.5 to 10.5, which leaves 8.5 m of open floor
// between it and the crate.
constexpr Vec3 kWallSize{1.0f, 3.0f, 8.0f};

class CoverTest : public NavTest {
protected:
    CoverTest() {
        floor();
        box("Crate", kCrateCentre, kCrateSize);
        box("Wall", kWallCentre, kWallSize);
    }
};

// How far `p` lies outside the footprint of a box.
float gapTo(const Vec3& p, const Vec3& centre, const Vec3& size) {
    // An axis on which `p` is within the box counts as 0, so the result is the distance to the
    // nearest edge or corner, and 0 inside. For (3, 0, 0) the crate gives |3| - 1 = 2 on x and 0
    // on z, thus 2 m; the wall gives |3 - 10| - 0.5 = 6.5 m.
    const float dx = std::max(std::abs(p.x - centre.x) - size.x / 2, 0.0f);
    const float dz = std::max(std::abs(p.z - centre.z) - size.z / 2, 0.0f);
    return std::hypot(dx, dz);
}

TEST_F(CoverTest, SpotsLieBesideObstaclesFacingAwayAndKnowLowCover) {
    NavSurface& nav = surface();
    const std::vector<CoverSpot>& spots = nav.coverSpots();
    int besideCrate = 0;
    int besideWall = 0;
    int crateSides[4] = {};
    for (const CoverSpot& s : spots) {
        EXPECT_NEAR(glm::length(s.normal), 1.0f, 1e-3f);
        EXPECT_EQ(s.normal.y, 0.0f);
        EXPECT_NEAR(s.position.y, 0.0f, 0.15f) << "on the floor's mesh";
        const float toCrate = gapTo(s.position, kCrateCentre, kCrateSize);
        const float toWall = gapTo(s.position, kWallCentre, kWallSize);
        const bool byCrate = toCrate < toWall;
        // Beside the obstacle (not in the open, not against the level's outer edge).
        ASSERT_LT(std::min(toCrate, toWall), 1.0f) << "a spot in the open at " << s.position.x << ", " << s.position.z;
        const Vec3 centre = byCrate ? kCrateCentre : kWallCentre;
        // A positive dot product means the normal points from the obstacle's centre towards the
        // spot's side, not back into the obstacle.
        EXPECT_GT(glm::dot(s.normal, s.position - centre), 0.0f) << "faces away from its obstacle";
        EXPECT_EQ(s.low, byCrate) << "the crate hides a crouching body only";
        if (byCrate) {
            ++besideCrate;
            const Vec3 out = s.position - centre;
            // The longer axis of the offset decides the side: 0 is +x, 1 is -x, 2 is +z, 3 is -z.
            // An offset of (-0.2, 0, -1.4) is longer on z and negative there, so it counts for
            // side 3.
            const int side = std::abs(out.x) > std::abs(out.z) ? (out.x > 0 ? 0 : 1) : (out.z > 0 ? 2 : 3);
            ++crateSides[side];
        } else {
            ++besideWall;
        }
    }
    for (int side = 0; side < 4; ++side)
        EXPECT_GE(crateSides[side], 1) << "side " << side << " of the crate";
    EXPECT_GE(besideWall, 2 * 8) << "both long faces of the 8 m wall, a spot a metre";
    EXPECT_GE(besideCrate, 4);
}

TEST_F(CoverTest, ASpotBehindTheCrateRatesAsProtectedFromAThreatBeyondIt) {
    NavSurface& nav = surface();
    const Vec3 threat{0.0f, 0.0f, 8.0f};
    const Vec3 agent{1.0f, 0.0f, -4.0f};
    // The threat stands at z 8 and the agent at z -4 with the crate between them. The 6 m are
    // measured from the agent, and 3 is the most spots wanted.
    const auto rated = nav.bestCover(agent, threat, 6.0f, 3);
    ASSERT_FALSE(rated.empty());
    const CoverSpot& best = *rated.front().first;
    EXPECT_LT(best.position.z, -kCrateSize.z / 2) << "on the crate's far side from the threat";
    // With a unit normal, z below -0.9 allows about 26 degrees of turn from straight away from the
    // threat.
    EXPECT_LT(best.normal.z, -0.9f);
    for (std::size_t i = 1; i < rated.size(); ++i)
        EXPECT_GE(rated[i - 1].second, rated[i].second) << "best first";
    for (const auto& [spot, score] : rated) {
        EXPECT_GT(score, 0.0f);
        EXPECT_LE(score, 1.0f);
        EXPECT_LE(glm::distance(spot->position, agent), 6.0f);
    }

    // Seen from the other side, the same spots hide nothing: the threat stands on their side.
    for (const auto& [spot, score] : nav.bestCover(agent, {0.0f, 0.0f, -9.0f}, 6.0f, 10))
        EXPECT_GT(spot->position.z, -kCrateSize.z / 2) << "a spot open to the threat";
    // The agent is 3 m from the crate's near face and spots lie within 1 m of an obstacle, so the
    // nearest is at least 2 m off and a 0.5 m search must come back empty.
    EXPECT_TRUE(nav.bestCover(agent, threat, 0.5f, 3).empty()) << "nothing that near";
}

TEST_F(CoverTest, AHeldSpotIsLeftToItsHolder) {
    NavSurface& nav = surface();
    const Vec3 threat{0.0f, 0.0f, 8.0f};
    const Vec3 from{0.0f, 0.0f, -4.0f};
    const CoverSpot* best = nav.bestCover(from, threat, 6.0f, 1).at(0).first;
    // Asks on behalf of `owner` for up to 100 spots, so that `best` can be absent because it is
    // held and not because it ranked too low. Spots are compared by address, which is also how
    // they are reserved.
    const auto offers = [&](int owner) {
        const auto rated = nav.bestCover(from, threat, 6.0f, 100, owner);
        return std::any_of(rated.begin(), rated.end(), [&](const auto& r) { return r.first == best; });
    };
    ASSERT_TRUE(nav.reserveCover(best, 1));
    EXPECT_TRUE(offers(1));
    EXPECT_FALSE(offers(2));
    EXPECT_FALSE(nav.reserveCover(best, 2));
    EXPECT_TRUE(nav.reserveCover(best, 1)) << "holding it again";

    // Release goes by owner, with no spot named: a holder has one spot at most, as the switch to
    // `other` below also shows.
    nav.releaseCover(1);
    EXPECT_TRUE(offers(2));
    ASSERT_TRUE(nav.reserveCover(best, 2));
    // Taking another spot lets go of the first.
    const CoverSpot* other = &nav.coverSpots().back() == best ? &nav.coverSpots().front() : &nav.coverSpots().back();
    ASSERT_TRUE(nav.reserveCover(other, 2));
    // Owner 2 never called `releaseCover`; reserving `other` alone has made `best` free for owner
    // 1.
    EXPECT_TRUE(offers(1));
    CoverSpot stranger;
    EXPECT_FALSE(nav.reserveCover(&stranger, 3)) << "not a spot of the level";
}

}  // namespace
}  // namespace sl::test
