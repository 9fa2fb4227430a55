// The bot that plays the player, in the real gameplay scene's practice range (level 0: no level
// record, no enemies of its own) with enemies spawned by the test: it wins a small fight with a
// hand no faster than a person's, walks round a wall to a foe it cannot see, and gives the inputs
// back when it is switched off.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/autoplay/Autoplay.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/Soldier.hpp"
#include "platform/input/InputName.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "player/playercontroller.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

// Enough game time for a fight a person would win comfortably; the bot needs a few seconds.
constexpr double kFightSeconds = 60.0;

class AutoplayTest : public test::GameSceneTest {
public:
    AutoplayTest() { profile::set(prefs_, profile::Level, 0); }

    /// Loads the gameplay scene and lets the player settle on the floor.
    void loadRange() {
        load(kGameplayScene);
        frames(5);
    }
    GameObject& spawn(const std::string& templateName, const Vec3& at, float yaw = 180.0f) {
        return engine_.instantiate(*content_.objectTemplate(templateName),
                                   {.position = at, .rotation = quatFromEuler({0.0f, yaw, 0.0f})});
    }
    playercontroller& player() { return *object("Player").getComponent<playercontroller>(); }
    GameObject& camera() { return *player().mycamera.get(); }

    /// Frames of the bot's play until `done` or `seconds` of game time; `watch` sees every frame.
    /// Returns the game time it took, or a negative value when `done` never came.
    double play(Autoplay& bot, double seconds, const std::function<bool()>& done,
                const std::function<void()>& watch = {}) {
        const double start = engine_.time().gameTime;
        while (engine_.time().gameTime - start < seconds) {
            if (done()) return engine_.time().gameTime - start;
            bot.drive();
            engine_.step(kDt);
            if (watch) watch();
        }
        return -1.0;
    }

    static Vec3 flat(Vec3 v) {
        v.y = 0.0f;
        return glm::normalize(v);
    }

    static bool dead(const ObjectRef& agent) {
        const GameObject* o = agent.get();
        const AgentHealth* health = o ? o->getComponent<AgentHealth>() : nullptr;
        return !health || !health->alive();
    }
};

struct FightCase {
    const char* label;
    int autoShoot;
};

class AutoplayFight : public AutoplayTest, public ::testing::WithParamInterface<FightCase> {};

// Two soldiers and a zombie come for the player; the bot kills all three and lives, whether
// the gun fires by itself on an enemy under the crosshair or not, and its view never turns
// faster than its hand may.
TEST_P(AutoplayFight, KillsTwoSoldiersAndAZombieAndLives) {
    profile::set(prefs_, profile::AutoShoot, GetParam().autoShoot);
    loadRange();
    const std::vector<ObjectRef> enemies = {spawn("soldier_enemy", {-4.0f, 0.0f, 8.0f}).ref(),
                                            spawn("soldier_enemy", {5.0f, 0.0f, 9.0f}).ref(),
                                            spawn("zombie", {12.0f, 0.0f, 0.0f}).ref()};
    Autoplay bot(engine_);
    const AutoplayTuning tuning;
    float fastestTurn = 0.0f;
    Vec3 lastForward = flat(camera().forward());
    const double took = play(
        bot, kFightSeconds, [&] { return std::all_of(enemies.begin(), enemies.end(), dead); },
        [&] {
            // The turn across the ground: the gun's own kick throws the view up, not round.
            const Vec3 forward = flat(camera().forward());
            const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(forward, lastForward), -1.0f, 1.0f)));
            fastestTurn = std::max(fastestTurn, degrees / static_cast<float>(kDt));
            lastForward = forward;
        });
    ASSERT_GE(took, 0.0) << "enemies left alive after " << kFightSeconds << " s";
    EXPECT_GT(player().hitpoints, 0.0f);
    EXPECT_LE(fastestTurn, tuning.maxTurnRate * 1.05f);
    RecordProperty("seconds_to_kill", std::to_string(took));
    RecordProperty("health_left", std::to_string(player().hitpoints));
}

INSTANTIATE_TEST_SUITE_P(Trigger, AutoplayFight,
                         ::testing::Values(FightCase{"own_finger", 0}, FightCase{"auto_shoot", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// A zombie behind a long wall, out of sight and out of earshot: the bot walks round an end of
// the wall, sees it and kills it, and the zombie never gets to strike first from behind it.
TEST_F(AutoplayTest, WalksRoundAWallToAFoeItCannotSee) {
    loadRange();
    // The wall stands before anything asks for the navmesh, so the mesh is built round it.
    constexpr float kHalfLength = 9.0f;
    GameObject& wall = engine_.createObject("Wall");
    wall.setActive(false);
    wall.setPosition({0.0f, 2.0f, -12.0f});
    engine_.addBehaviour<BoxCollider>(wall).setSize({2.0f * kHalfLength, 4.0f, 0.6f});
    wall.setActive(true);
    const ObjectRef zombie = spawn("zombie", {0.0f, 0.0f, -6.0f}).ref();

    Autoplay bot(engine_);
    float widest = 0.0f;
    const double took = play(
        bot, kFightSeconds, [&] { return dead(zombie); },
        [&] { widest = std::max(widest, std::abs(object("Player").position().x)); });
    ASSERT_GE(took, 0.0) << "the zombie behind the wall still lives";
    EXPECT_GT(widest, kHalfLength) << "the player never went round an end of the wall";
    EXPECT_GT(player().hitpoints, 0.0f);
}

// A soldier on a tower no stair reaches, the player at its foot where the roof's edge hides him:
// the way to him ends there, so the bot has to find a place from which he shows, and shoot.
TEST_F(AutoplayTest, LooksForAPlaceToSeeAFoeTheWayCannotReach) {
    profile::set(prefs_, profile::Level, 0);
    engine_.loadSceneNow(kGameplayScene);
    // The tower stands before anything asks for the navmesh, so the mesh is built round it.
    const Vec3 tower{-8.0f, 2.0f, 4.0f};
    GameObject& block = engine_.createObject("Tower");
    block.setActive(false);
    block.setPosition(tower);
    engine_.addBehaviour<BoxCollider>(block).setSize({12.0f, 4.0f, 12.0f});
    block.setActive(true);
    object("Player").setPosition(tower + Vec3(7.0f, -2.0f, 0.0f));
    frames(5);
    GameObject& guard = spawn("soldier_enemy", tower + Vec3(0.0f, 2.0f, 0.0f), 0.0f);
    guard.getComponent<Soldier>()->patrolRadius = 0.0f;  // he holds the middle of the roof
    const ObjectRef soldier = guard.ref();

    Autoplay bot(engine_);
    const double took = play(bot, kFightSeconds, [&] { return dead(soldier); });
    ASSERT_GE(took, 0.0) << "the soldier on the tower still lives";
    EXPECT_GT(took, AutoplayTuning{}.vantageAfterSeconds) << "he showed from the foot of the tower after all";
    EXPECT_GT(player().hitpoints, 0.0f);
}

// Switched off, the bot leaves every axis at rest and every button up: the player stands and
// no longer turns, and a script's own input reaches the player again.
TEST_F(AutoplayTest, SwitchedOffItGivesTheInputsBack) {
    loadRange();
    spawn("zombie", {-6.0f, 0.0f, 10.0f});
    Autoplay bot(engine_);
    play(bot, 0.2, [] { return false; });
    ASSERT_TRUE(engine_.input().getButton(inputs::Aim)) << "the bot should have raised its sights at the zombie";

    bot.release();
    frames(1);
    for (const InputName axis : inputs::kAxes)
        EXPECT_EQ(engine_.input().getAxis(axis), 0.0f) << axis.name;
    for (const InputName button : inputs::kButtons)
        EXPECT_FALSE(engine_.input().getButton(button)) << button.name;
    frames(25);  // the body settles where the last turn left it
    const Vec3 at = object("Player").position();
    const float yaw = object("Player").eulerAngles().y;
    frames(50);
    EXPECT_LT(glm::length(object("Player").position() - at), 1e-3f);
    EXPECT_NEAR(object("Player").eulerAngles().y, yaw, 1e-3f);

    engine_.input().setAxis(inputs::Vertical, 1.0f);
    frames(25);
    EXPECT_GT(glm::length(object("Player").position() - at), 1.0f);
}

}  // namespace
}  // namespace sl
