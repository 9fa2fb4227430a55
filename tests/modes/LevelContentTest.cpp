// The shipped wave levels as a player meets them: every level the menu's level select can name, in
// every wave mode, has a record the level's controller can play (enemies, a first wave it can fill,
// a placement for each), shows its own scenery instead of the practice range, puts the player and
// every enemy on the walkable surface and in the open, and pays a reward. The team deathmatch's
// arena puts every spawn of both teams on its walkable surface, in the open and within a walk of
// the other side's spawns and of the high ground; and the soldiers on the player's side carry the
// sign that tells them apart.

#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/LevelsController.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/ai/nav/NavWorld.hpp"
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

class SceneryTest : public test::GameSceneTest {
protected:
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

class LevelContent : public SceneryTest, public ::testing::WithParamInterface<GameTypes> {
protected:
    ~LevelContent() override { ApplicationController::modeTypes = GameTypes::Campaign; }

    // The level after its first frames: its scenery shown, its enemies made.
    void play(int level) {
        ApplicationController::modeTypes = GetParam();
        profile::set(prefs_, profile::Level, level);
        load(kGameplayScene);
        frames(1);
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

class ArenaContent : public SceneryTest {
protected:
    static constexpr const char* kArena = "Environment/Arena";

    /// The gameplay scene with the arena shown in place of the practice range, as a match shows
    /// it; its walkable surface is built afresh.
    NavSurface& showArena() {
        load(kGameplayScene);
        object("Environment/Level").setActive(false);
        object(kArena).setActive(true);
        frames(1);
        NavSurface* surface = NavSurface::Instance();
        if (!surface || &surface->gameObject() != &object(kArena))
            throw std::runtime_error("the arena's walkable surface is not the one in use");
        surface->useCache = false;
        return *surface;
    }

    /// The arena's spawn markers named `prefix` and a number (Player1, Ally1, E01).
    std::vector<GameObject*> spawns(std::string_view prefix) {
        std::vector<GameObject*> found;
        for (GameObject* marker : object(std::string(kArena) + "/Spawns").children()) {
            const std::string& name = marker->name();
            if (name.size() > prefix.size() && name.starts_with(prefix) &&
                std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                            [](unsigned char c) { return std::isdigit(c); }))
                found.push_back(marker);
        }
        return found;
    }

    /// The middle of the high ground: the top of the dock's deck.
    Vec3 deckTop() {
        const GameObject& deck = object(std::string(kArena) + "/Props/Dock/Deck");
        return deck.position() + Vec3(0.0f, deck.localScale().y / 2, 0.0f);
    }

    /// Whether a walk over the surface leads from `from` to within reach of `to`.
    static bool walkable(NavSurface& surface, const Vec3& from, const Vec3& to) {
        const PathTicket ticket = surface.requestPath(from, to);
        surface.world()->planner().serve(1 << 20);
        std::vector<Vec3> corners;
        return surface.pathResult(ticket, corners) == PathState::Found && glm::distance(corners.back(), to) <= kOnMesh;
    }
};

TEST_F(ArenaContent, EverySpawnOfBothTeamsIsOnTheGroundInTheOpenAndWithinAWalkOfTheFoeAndTheHighGround) {
    NavSurface& surface = showArena();
    ASSERT_TRUE(surface.ready()) << "the arena has no walkable ground";
    const Vec3 highGround = deckTop();
    const struct {
        const char* prefix;
        std::size_t atLeast;  // the fewest a match is given
        const char* foes;
    } kinds[] = {
        {"Player", 4, "E"},
        {"Ally", 3, "E"},
        {"E", 4, "Player"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.prefix);
        const std::vector<GameObject*> markers = spawns(kind.prefix);
        EXPECT_GE(markers.size(), kind.atLeast);
        const std::vector<GameObject*> foes = spawns(kind.foes);
        ASSERT_FALSE(foes.empty());
        for (const GameObject* marker : markers) {
            EXPECT_LE(offMesh(surface, *marker), kOnMesh) << marker->name() << " is off the navmesh";
            if (const Collider* prop = inTheWay(*marker))
                ADD_FAILURE() << marker->name() << " is inside " << prop->gameObject().name();
            for (const GameObject* foe : foes)
                EXPECT_TRUE(walkable(surface, marker->position(), foe->position()))
                    << "no walk from " << marker->name() << " to " << foe->name();
            EXPECT_TRUE(walkable(surface, marker->position(), highGround))
                << "no walk from " << marker->name() << " up the dock";
        }
    }
}

TEST_F(ArenaContent, ASoldierOnThePlayersSideCarriesASignOverHisHeadThatGoesWhenHeDies) {
    load(kGameplayScene);
    const struct {
        const char* prefab;
        bool marked;
    } soldiers[] = {
        {"soldier_ally", true},
        {"tdm_ally", true},
        {"soldier_enemy", false},
        {"tdm_enemy", false},
    };
    for (const auto& soldier : soldiers) {
        SCOPED_TRACE(soldier.prefab);
        GameObject& agent = engine_.instantiate(*content_.objectTemplate(soldier.prefab, engine_), {});
        AgentHealth* health = agent.getComponent<AgentHealth>();
        ASSERT_NE(health, nullptr);
        GameObject* display = health->healthDisplay.get();
        ASSERT_NE(display, nullptr);
        GameObject* sign = display->findChild("Marker");
        ASSERT_EQ(sign != nullptr, soldier.marked);
        if (!sign) continue;
        EXPECT_GT(sign->position().y, 2.0f) << "the sign is not over the head";
        EXPECT_EQ(sign->getComponentInChildren<Collider>(), nullptr) << "a shot would stop on the sign";
        EXPECT_TRUE(sign->activeInHierarchy());
        health->Damage(health->health);
        EXPECT_FALSE(sign->activeInHierarchy()) << "a dead man still wears the sign";
    }
}

}  // namespace
}  // namespace sl
