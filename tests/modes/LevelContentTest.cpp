// The shipped wave levels as a player meets them: every level the menu's level select can name, in
// every wave mode, has a record the level's controller can play (enemies, a first wave it can fill,
// a placement for each), shows its own scenery instead of the practice range, puts the player and
// every enemy on the walkable surface and in the open, and pays a reward.

#include <glm/geometric.hpp>

#include <string>

#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/LevelsController.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

// The menu's level select has this many buttons.
constexpr int kLevelButtons = 20;
// A marker may stand this far from the walkable surface (the mesh lies a cell above the ground).
constexpr float kOnMesh = 0.5f;
// The room a body needs above a marker: a little narrower than an agent, from shin to crown, so the
// ground and a kerb beside it do not count. The navmesh alone would not tell, for it also covers the
// hollow inside a closed box.
constexpr Vec3 kBodyHalf{0.3f, 0.8f, 0.3f};
constexpr Vec3 kBodyCentre{0.0f, 1.0f, 0.0f};

class LevelContent : public test::GameSceneTest, public ::testing::WithParamInterface<GameTypes> {
protected:
    ~LevelContent() override { ApplicationController::modeTypes = GameTypes::Campaign; }

    // The level after its first frames: its scenery shown, its enemies made.
    void play(int level) {
        ApplicationController::modeTypes = GetParam();
        profile::set(prefs_, profile::Level, level);
        load(kGameplayScene);
        frames(1);
    }

    /// The first of the level's static colliders that stands where a body at `place` would be, or
    /// null.
    const Collider* inTheWay(const GameObject& place) {
        const auto hits = physics_.world().overlapBox(place.position() + kBodyCentre, kBodyHalf, Quat(1, 0, 0, 0),
                                                      kNavGeometryLayers);
        return hits.empty() ? nullptr : hits.front();
    }

    /// How far `place` stands from the nearest point of the walkable surface (infinite when none
    /// is near).
    static float offMesh(NavSurface& surface, const GameObject& place) {
        const auto onMesh = surface.nearestPoint(place.position());
        return onMesh ? glm::distance(*onMesh, place.position()) : std::numeric_limits<float>::infinity();
    }
};

TEST_P(LevelContent, EveryLevelOfTheSelectIsPlayableOnItsOwnScenery) {
    const std::string mode{EnumNames<GameTypes>::names[static_cast<std::size_t>(GetParam())]};
    for (int level = 1; level <= kLevelButtons; ++level) {
        SCOPED_TRACE(mode + " level " + std::to_string(level));
        play(level);
        LevelsController* levels = LevelsController::Instance();
        ASSERT_NE(levels, nullptr);
        const Enemy* record = levels->record(level);
        ASSERT_NE(record, nullptr) << "no level record";

        const std::size_t enemies = record->enemiesType.size();
        EXPECT_GT(enemies, 0u) << "a level without enemies never ends";
        EXPECT_GE(record->enemiesWave, 1);
        EXPECT_LE(record->enemiesWave, static_cast<int>(enemies));
        ASSERT_GE(record->enemiesPosition.size(), enemies) << "an enemy without a placement";
        EXPECT_EQ(record->totalEnemies.size(), enemies) << "every enemy was created";

        const GameObject* scenery = record->scenery.get();
        ASSERT_NE(scenery, nullptr) << "the record names no scenery";
        EXPECT_TRUE(scenery->activeSelf()) << scenery->name() << " is hidden";
        EXPECT_FALSE(object("Environment/Level").activeSelf()) << "the practice range is shown";

        NavSurface* surface = NavSurface::Instance();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(&surface->gameObject(), scenery) << "the walkable surface is not the scenery's";
        ASSERT_TRUE(surface->ready()) << scenery->name() << " has no walkable ground";
        const GameObject* spawn = record->playerSpwanPosition.get();
        ASSERT_NE(spawn, nullptr) << "the record names no player spawn";
        EXPECT_LE(offMesh(*surface, *spawn), kOnMesh)
            << "the player's spawn " << spawn->name() << " is off the navmesh";
        if (const Collider* prop = inTheWay(*spawn))
            ADD_FAILURE() << "the player's spawn " << spawn->name() << " is inside " << prop->gameObject().name();
        for (std::size_t i = 0; i < enemies; ++i) {
            const GameObject* place = record->enemiesPosition[i].get();
            ASSERT_NE(place, nullptr) << "enemy " << i << " has no placement";
            EXPECT_LE(offMesh(*surface, *place), kOnMesh)
                << "enemy " << i << " at " << place->name() << " is off the navmesh";
            if (const Collider* prop = inTheWay(*place))
                ADD_FAILURE() << "enemy " << i << " at " << place->name() << " is inside " << prop->gameObject().name();
        }

        const InGameProperties* hud = InGameProperties::Instance();
        ASSERT_NE(hud, nullptr);
        EXPECT_GT(hud->levelReward(level), 0) << "the level pays no reward";
    }
}

INSTANTIATE_TEST_SUITE_P(WaveModes, LevelContent,
                         ::testing::Values(GameTypes::Campaign, GameTypes::Sniper, GameTypes::Zombie),
                         [](const auto& info) {
                             return std::string(EnumNames<GameTypes>::names[static_cast<std::size_t>(info.param)]);
                         });

}  // namespace
}  // namespace sl
