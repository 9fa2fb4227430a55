// The shipped gameplay level's walkable surface: its ladders and drops join the floor, the
// platform and the ledge, so an agent can reach any of them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "NavTestSupport.hpp"
#include "support/GameSceneTest.hpp"

namespace sl::test {
namespace {

constexpr int kGameplayScene = 2;
// The floor, the top of the platform (3 m up) and the top of the ledge above it (10 m up).
constexpr Vec3 kFloor{5.0f, 0.0f, -5.0f};
constexpr Vec3 kPlatformTop{-16.0f, 3.0f, 8.0f};
constexpr Vec3 kLedgeTop{-15.0f, 10.0f, 15.0f};

class GameplayNavTest : public GameSceneTest {
protected:
    NavSurface& surface() {
        load(kGameplayScene);
        NavSurface* nav = NavSurface::Instance();
        if (!nav) throw std::runtime_error("no NavSurface in the gameplay scene");
        nav->useCache = false;
        EXPECT_TRUE(nav->ready());
        return *nav;
    }
};

TEST_F(GameplayNavTest, EveryLevelOfTheMapIsReachableFromTheFloor) {
    NavSurface& nav = surface();
    const struct {
        const char* label;
        Vec3 from;
        Vec3 to;
    } trips[] = {
        {"floor to the ledge, up both ladders", kFloor, kLedgeTop},
        {"ledge to the floor", kLedgeTop, kFloor},
        {"platform to the floor", kPlatformTop, kFloor},
    };
    for (const auto& trip : trips) {
        std::vector<Vec3> corners;
        ASSERT_EQ(awaitPath(nav, nav.requestPath(trip.from, trip.to), corners, [this] { frames(1); }), PathState::Found)
            << trip.label;
        EXPECT_LT(glm::distance(corners.back(), trip.to), 0.3f) << trip.label;
    }
}

TEST_F(GameplayNavTest, AnAgentClimbsFromTheFloorToTheLedge) {
    NavSurface& nav = surface();
    const int agent = nav.addAgent(kFloor, {});
    ASSERT_GE(agent, 0);
    ASSERT_TRUE(nav.moveTo(agent, kLedgeTop));
    int framesOnLinks = 0;
    for (int i = 0; i < 30 * 50 && glm::distance(nav.agentPosition(agent), kLedgeTop) > 0.3f; ++i) {
        frames(1);
        framesOnLinks += nav.onLink(agent) ? 1 : 0;
    }
    EXPECT_LT(glm::distance(nav.agentPosition(agent), kLedgeTop), 0.3f);
    EXPECT_GT(framesOnLinks, 0) << "the only way up is by the ladders";
}

}  // namespace
}  // namespace sl::test
