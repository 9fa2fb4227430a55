// The wave levels in the real gameplay scene, on a record of the test's own in the practice range:
// which enemies stand awake after each kill, when the cleared level ends, what the record sets up.

#include "modes/LevelsController.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "flow/ApplicationController.hpp"
#include "flow/GameManager.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/Soldier.hpp"
#include "platform/ui/UiText.hpp"
#include "player/playerrotate.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

using Types = std::vector<EnemyType>;
using Awake = std::set<int>;

// Plays levels from records built by the test, so that the number of enemies, their types and the
// wave size are known exactly. play() puts the records into the controller between loading the
// scene and its first frame; the helpers then find the enemies by name, kill them by index and
// report which are awake.
class LevelsControllerTest : public test::GameSceneTest {
protected:
    // The mode is static and outlives a test, so it is set afresh here, before a scene is loaded.
    // The helpers look under Levels/Campaign and depend on it.
    LevelsControllerTest() { ApplicationController::modeTypes = GameTypes::Campaign; }

    /// Loads level `level` of the gameplay scene with the records `make` returns in place of the
    /// authored ones, and runs its first frame.
    void play(int level, const std::function<std::vector<Enemy>()>& make) {
        // The order matters: the level is stored before the scene loads, and the records are
        // replaced before the first frame, in which the controller sets the level up from them.
        // `make` is a callback because its markers must be created in the scene just loaded.
        profile::set(prefs_, profile::Level, level);
        engine_.loadSceneNow(kGameplayScene);
        levels().levelData = make();
        frames(1);
    }
    /// A record of `types` spread across the far end of the range, the player at the near end.
    Enemy record(Types types, int wave) {
        // Enemy i gets the marker at x = -12 + 6i, so the third stands at x = 0 and a fifth at x =
        // 12.
        Enemy r;
        r.playerSpwanPosition = marker("PlayerSpawn", {3.0f, 0.0f, -16.0f});
        r.playerRotationAngle = 30.0f;
        r.enemiesWave = wave;
        for (std::size_t i = 0; i < types.size(); ++i)
            r.enemiesPosition.push_back(marker("EnemySpawn", {-12.0f + 6.0f * static_cast<float>(i), 0.0f, 12.0f}));
        // Moved only after the loop, which still needs the size of `types` to make one placement
        // for each enemy.
        r.enemiesType = std::move(types);
        return r;
    }
    ObjectRef marker(const std::string& name, Vec3 at) {
        GameObject& o = engine_.createObject(name);
        o.setPosition(at);
        return o.ref();
    }

    LevelsController& levels() { return *object("Levels/Campaign").getComponent<LevelsController>(); }
    GameObject& enemy(int i) { return object("Levels/Campaign/Enemy" + std::to_string(i)); }
    Awake awake(int count) {
        Awake a;
        // Both conditions count: an enemy waiting for its turn is inactive, and a killed one must
        // not pass for awake even if its object is still active. Killed enemies are looked up too,
        // so their objects must still exist.
        for (int i = 0; i < count; ++i)
            if (enemy(i).activeInHierarchy() && enemy(i).getComponent<AgentHealth>()->alive()) a.insert(i);
        return a;
    }
    void kill(int i) {
        // Far more damage than the tests expect an enemy to survive; the frame after it lets the
        // controller act on the death.
        enemy(i).getComponent<AgentHealth>()->applyDamage(1e6f);
        frames(1);
    }
    bool completed() { return active("Effects/Win"); }
};

struct WaveCase {
    const char* label;
    int enemies;
    int wave;
    std::vector<int> killOrder;
    // Runs parallel to `killOrder` and needs an entry for each kill. The order has to name every
    // enemy, as the test ends by expecting an empty list.
    std::vector<Awake> awakeAfterEachKill;
};

class WaveOrder : public LevelsControllerTest, public ::testing::WithParamInterface<WaveCase> {};

// With five enemies and a wave of two, killing 1 leaves 0, 2, 3, 4; waking the head, 0, changes
// nothing. Killing 0 then leaves 2, 3, 4 and wakes 2.
TEST_P(WaveOrder, EachDeathWakesTheHeadOfTheLivingList) {
    const WaveCase& c = GetParam();
    play(1,
         [&] { return std::vector<Enemy>{record(Types(static_cast<std::size_t>(c.enemies), EnemyType::A), c.wave)}; });
    // The opening wave is the first `wave` entries of the record, in order.
    Awake first;
    for (int i = 0; i < c.wave; ++i)
        first.insert(i);
    EXPECT_EQ(awake(c.enemies), first);
    for (std::size_t k = 0; k < c.killOrder.size(); ++k) {
        kill(c.killOrder[k]);
        EXPECT_EQ(awake(c.enemies), c.awakeAfterEachKill[k]) << "after kill " << k + 1;
    }
    EXPECT_TRUE(levels().current()->totalEnemies.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, WaveOrder,
                         ::testing::Values(
                             // Killing the second first wakes the first again (already awake): one enemy remains.
                             WaveCase{"second_of_the_wave_first", 5, 2, {1, 0, 2, 3, 4}, {{0}, {2}, {3}, {4}, {}}},
                             // The head stays awake until it dies; then the rest come one at a time.
                             WaveCase{"head_of_the_wave_first", 5, 2, {0, 1, 2, 3, 4}, {{1}, {2}, {3}, {4}, {}}},
                             // A wave as large as the level: deaths only shorten the list.
                             WaveCase{"everyone_at_once", 4, 4, {2, 0, 3, 1}, {{0, 1, 3}, {1, 3}, {1}, {}}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelsControllerTest, TheClearedLevelEndsTwoSecondsLaterAndAPausePostponesIt) {
    play(1, [&] { return std::vector<Enemy>{record({EnemyType::A}, 1)}; });
    kill(0);
    seconds(1.0);
    the<GameManager>().Pause();
    frames(300);
    EXPECT_FALSE(completed());
    the<GameManager>().Resume();
    // Game time since the kill is now about 1.9 s, the paused frames not counted, so the level is
    // still open. The next 0.2 s carry it past two seconds.
    seconds(0.9);
    EXPECT_FALSE(completed());
    seconds(0.2);
    EXPECT_TRUE(completed());
}

TEST_F(LevelsControllerTest, TheRecordPlacesThePlayerAndOnlyGrenadiersKeepGrenades) {
    // A wave of three has all the enemies awake from the start, with the grenadier between two
    // plain soldiers.
    play(1, [&] { return std::vector<Enemy>{record({EnemyType::A, EnemyType::AGrenade, EnemyType::A}, 3)}; });
    const Vec3 at = object("Player").position();
    EXPECT_NEAR(at.x, 3.0f, 0.05f);
    EXPECT_NEAR(at.z, -16.0f, 0.05f);
    EXPECT_FLOAT_EQ(the<playerrotate>().rotationX, 30.0f);
    EXPECT_EQ(object("HUD/PlayPanel/TotalKill").getComponent<UiText>()->text(), "3");
    EXPECT_EQ(enemy(0).getComponent<Soldier>()->grenade, nullptr);
    EXPECT_NE(enemy(1).getComponent<Soldier>()->grenade, nullptr);
    // The third marker: -12 + 6 * 2 = 0. The tolerance leaves room for movement in the frame
    // already run.
    EXPECT_NEAR(enemy(2).position().x, 0.0f, 0.05f);
    EXPECT_NEAR(enemy(2).position().z, 12.0f, 0.05f);
}

TEST_F(LevelsControllerTest, TheRecordShowsItsSceneryInPlaceOfThePracticeRange) {
    ObjectRef yard;
    play(1, [&] {
        GameObject& scenery = engine_.createObject("Yard", &object("Environment"));
        // Hidden at first, so that finding it active later proves the controller showed it.
        scenery.setActive(false);
        yard = scenery.ref();
        Enemy r = record({EnemyType::A}, 1);
        r.scenery = yard;
        return std::vector<Enemy>{r};
    });
    EXPECT_TRUE(yard->activeInHierarchy());
    EXPECT_FALSE(active("Environment/Level"));
}

TEST_F(LevelsControllerTest, WithoutARecordThePracticeRangeIsPlayedAndNoEnemyComes) {
    // Level 4 with a single record lies past the end of the data, so current() is null and no
    // enemy objects are made.
    play(4, [&] { return std::vector<Enemy>{record({EnemyType::A}, 1)}; });
    EXPECT_TRUE(active("Environment/Level"));
    EXPECT_EQ(object("Levels/Campaign").children().size(), 0u);
    EXPECT_EQ(levels().current(), nullptr);
}

struct NextCase {
    int level;
    bool nextShown;
};

class NextControl : public LevelsControllerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextControl, IsHiddenOnTheLastLevelThatHasARecord) {
    // Levels count from 1: with three records, level 2 still has one after it and level 3 has
    // none.
    play(GetParam().level, [&] {
        return std::vector<Enemy>{record({EnemyType::A}, 1), record({EnemyType::A}, 1), record({EnemyType::A}, 1)};
    });
    EXPECT_EQ(object("HUD/CompletePanel/Next").activeSelf(), GetParam().nextShown);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextControl, ::testing::Values(NextCase{2, true}, NextCase{3, false}));

TEST_F(LevelsControllerTest, CheckEnemyTypeKeepsTheLastTypeForAnUnknownOne) {
    play(1, [&] {
        return std::vector<Enemy>{record({EnemyType::AGrenade, static_cast<EnemyType>(7), EnemyType::A}, 1)};
    });
    LevelsController& c = levels();
    // The argument is an enemy's index in the record, and the result for a type it does not know
    // is that of the call before. Index 0 gives 1, the unknown type at index 1 repeats it, index 2
    // gives 0, and index 1 asked again now gives 0. The order of these calls is therefore part of
    // the test.
    EXPECT_EQ(c.CheckEnemyType(0), 1);
    EXPECT_EQ(c.CheckEnemyType(1), 1);
    EXPECT_EQ(c.CheckEnemyType(2), 0);
    EXPECT_EQ(c.CheckEnemyType(1), 0);
}

}  // namespace
}  // namespace sl
