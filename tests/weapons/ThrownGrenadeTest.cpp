// The shipped grenade, thrown in the gameplay scene: it lands, and its blast throws a crate and
// hurts the player standing near.

#include <gtest/gtest.h>

#include "flow/SceneIndex.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "player/playercontroller.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

class ThrownGrenadeTest : public test::GameSceneTest {};

TEST_F(ThrownGrenadeTest, BlastThrowsTheCrateAndHurtsThePlayerNearby) {
    prefs_.setInt("Level", 0);  // the practice range: no enemies of its own
    load(kGameplayScene);
    object("Environment").setActive(true);  // the level as it stands once the start fade is over
    frames(5);
    GameObject& crate = object("Environment/Level/LooseCrates/Loose1");
    const Vec3 crateAt = crate.position();
    playercontroller& player = the<playercontroller>();
    const float health = player.hitpoints;

    GameObject& grenade = engine_.instantiate(*content_.objectTemplate("grenade", engine_),
                                              {.position = crateAt + Vec3(-1.5f, 0.5f, 0.0f)});
    const ObjectRef thrown = grenade.ref();
    seconds(1.0);
    ASSERT_TRUE(thrown) << "not before its fuse";
    EXPECT_EQ(engine_.find("Explosion"), nullptr);
    EXPECT_EQ(player.hitpoints, health) << "the player stands far off";

    player.gameObject().setPosition(crateAt + Vec3(-4.0f, -0.5f, 0.0f));
    physics_.world().syncTransforms();
    seconds(2.0);
    EXPECT_FALSE(thrown);
    EXPECT_NE(engine_.find("Explosion"), nullptr);
    EXPECT_GT(glm::distance(crate.position(), crateAt), 0.3f) << "the crate was thrown";
    EXPECT_LT(player.hitpoints, health);
}

}  // namespace
}  // namespace sl
