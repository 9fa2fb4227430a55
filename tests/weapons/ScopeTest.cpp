// The scoped rifles: aimed, the scope covers the screen and the rifle is not drawn; lowered, both
// come back — in whatever field of view the player chose.

#include <gtest/gtest.h>

#include "flow/SceneIndex.hpp"
#include "platform/input/InputName.hpp"
#include "platform/render/Camera.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

struct ScopeCase {
    const char* label;
    int weapon;
    float fieldOfView;
};

class Scope : public test::GameSceneTest, public ::testing::WithParamInterface<ScopeCase> {
protected:
    bool weaponDrawn() { return object("Player/MainCamera/WeaponCamera").getComponent<Camera>()->enabled(); }
};

TEST_P(Scope, CoversTheScreenWhileAimedAndGoesWhenLowered) {
    const ScopeCase& c = GetParam();
    prefs_.setInt("Level", 0);  // the practice range: no enemies of its own
    prefs_.setInt("Weapon", c.weapon);
    prefs_.setFloat("FieldOfView", c.fieldOfView);
    load(kGameplayScene);
    seconds(1.5);
    EXPECT_FALSE(active("Player/PlayerHUD/Scope"));
    EXPECT_TRUE(weaponDrawn());

    engine_.input().setButton(inputs::Aim, true);
    seconds(3.0);
    EXPECT_TRUE(active("Player/PlayerHUD/Scope"));
    EXPECT_FALSE(weaponDrawn());

    engine_.input().setButton(inputs::Aim, false);
    seconds(0.5);
    EXPECT_FALSE(active("Player/PlayerHUD/Scope"));
    EXPECT_TRUE(weaponDrawn());
}

// Each row is a fault that could return: a scope that never shows, or only in the view it was tuned in.
INSTANTIATE_TEST_SUITE_P(RiflesAndViews, Scope,
                         ::testing::Values(ScopeCase{"rifle_default_view", 5, 65.0f},
                                           ScopeCase{"rifle_wide_view", 5, 90.0f},
                                           ScopeCase{"heavy_rifle_narrow_view", 9, 60.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
