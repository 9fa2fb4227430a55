// The player's field of view reaches the view of the world, and only that view, with a gun in hand too.

#include <gtest/gtest.h>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

class FieldOfView : public test::GameSceneTest, public ::testing::WithParamInterface<std::pair<float, float>> {
protected:
    FieldOfView() { engine_.provide(&world_); }
    ~FieldOfView() override { engine_.provide<RenderWorld>(nullptr); }

    float fieldOfView(const std::string& path) { return object(path).getComponent<Camera>()->fieldOfView(); }

    RenderWorld world_;
};

TEST_P(FieldOfView, OfTheProfileIsTheMainCamerasAndTheWeaponCameraKeepsItsOwn) {
    const auto [stored, shown] = GetParam();
    prefs_.setFloat("FieldOfView", stored);
    prefs_.setInt("Level", 0);  // the practice range
    load(kGameplayScene);
    EXPECT_FLOAT_EQ(fieldOfView("Player/MainCamera"), shown);
    EXPECT_FLOAT_EQ(fieldOfView("Player/MainCamera/WeaponCamera"), 50.0f);
    seconds(3.0);
    EXPECT_NEAR(fieldOfView("Player/MainCamera"), shown, 0.1f) << "the gun in hand keeps the player's view";
}

INSTANTIATE_TEST_SUITE_P(StoredAndShown, FieldOfView,
                         ::testing::Values(std::pair{90.0f, 90.0f}, std::pair{30.0f, 60.0f}, std::pair{65.0f, 65.0f},
                                           std::pair{120.0f, 100.0f}));

}  // namespace
}  // namespace sl
