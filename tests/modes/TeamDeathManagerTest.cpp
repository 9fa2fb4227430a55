// The team deathmatch in the real gameplay scene: what a match starts with, how each side's kills
// end it (once), what the clock shows and decides, what the results pay, and the player's respawn.

#include "modes/TeamDeathManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/Timer.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentMind.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/UiText.hpp"
#include "player/playercontroller.hpp"
#include "services/Analyticsmanager.hpp"
#include "support/GameSceneTest.hpp"
#include "support/RecordedAnalytics.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

// Drives whole matches in the gameplay scene and reads the outcome from the HUD, the profile's
// cash and the recorded analytics. A scene test calls play() first, which fixes the mode, loads
// the scene and stills the agents; it then causes deaths, by hurting an agent or by calling the
// manager's death events, and lets time pass before it looks. The mode and both death counters are
// static, so they belong to no single test. The parameterised suites repeat the same steps for the
// kill limits, the clock and the pay.
constexpr const char* kVictory = "HUD/Match/Victory";
constexpr const char* kDefeat = "HUD/Match/Defeat";
// Blue counts the enemies fallen and red the allies fallen: one dead ally turns the red text to 1.
constexpr const char* kBlueScore = "HUD/PlayPanel/MatchBar/BlueScore";
constexpr const char* kRedScore = "HUD/PlayPanel/MatchBar/RedScore";

class TeamDeathManagerTest : public test::GameSceneTest {
protected:
    // The mode is static and outlives the fixture, so without this a later test could start in
    // multiplayer.
    ~TeamDeathManagerTest() override { ApplicationController::modeTypes = GameTypes::Campaign; }

    /// Loads the gameplay scene in `mode` with the analytics running, and runs its first frame.
    void play(GameTypes mode = GameTypes::Multiplayer) {
        ApplicationController::modeTypes = mode;
        engine_.loadSceneNow(kGameplayScene);
        // Added before the first frame, so the match's opening events find the analytics running.
        engine_.addBehaviour<Analyticsmanager>(engine_.createObject("Analytics"));
        frames(1);
        // Comes after the first frame, when the teams are filled; agents that join later are not
        // covered and need another call.
        holdFire();
    }
    /// Stops the agents in play thinking, so only the test's own deaths count.
    void holdFire() {
        for (auto* team : {&match().enemyTeamList, &match().playerTeamList})
            for (const ObjectRef& agent : *team)
                if (AgentMind* mind = agent->getComponent<AgentMind>()) mind->setEnabled(false);
    }

    TeamDeathManager& match() { return *object("TeamDeathMatch").getComponent<TeamDeathManager>(); }
    Timer& clock() { return *object("TeamDeathMatch").getComponent<Timer>(); }
    playercontroller& body() { return *object("Player").getComponent<playercontroller>(); }
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
    int cash() { return profile::get(prefs_, profile::Cash); }
    /// The events the match sent: the level's start and the weapons drawn are left out.
    std::vector<std::string> matchEvents() {
        std::vector<std::string> names;
        for (const test::RecordedAnalytics::Event& e : analytics_.events())
            if (e.kind == "custom" && !e.name.starts_with("GW")) names.push_back(e.name);
        return names;
    }
    bool sent(const std::string& event) {
        const std::vector<std::string> e = matchEvents();
        return std::find(e.begin(), e.end(), event) != e.end();
    }

    /// Kills the first living agent of `team` and runs a frame.
    void kill(std::vector<ObjectRef>& team) {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(team.empty());
        team.front()->getComponent<AgentHealth>()->applyDamage(1e6f);
        frames(1);
    }
    /// Counts `n` deaths of a side through its death event, as a dying agent raises it.
    void deaths(void (TeamDeathManager::*event)(ObjectRef), int n) {
        // The calls come within one frame and pass a null agent, so the score moves without anyone
        // in the scene being killed. With n = 0 only the frame runs.
        for (int i = 0; i < n; ++i)
            (match().*event)(ObjectRef{});
        frames(1);
    }
    bool nearAny(const std::vector<ObjectRef>& points, const Vec3& at) {
        // Compares x and z only, so a difference in height does not matter; an empty list gives
        // false.
        return std::any_of(points.begin(), points.end(), [&](const ObjectRef& p) {
            return glm::distance(glm::vec2(p->position().x, p->position().z), glm::vec2(at.x, at.z)) < 0.5f;
        });
    }

    test::RecordedAnalytics analytics_{engine_};
};

TEST_F(TeamDeathManagerTest, AMatchStartsWithBothTeamsThePlayerAtASpawnAndTheClockRunning) {
    play();
    EXPECT_EQ(match().enemyTeamList.size(), 4u);
    EXPECT_EQ(match().playerTeamList.size(), 3u);
    // Enemy i must stand at its own point i, while the player may be at any of its points.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(nearAny({match().enemyTeamSpawnPoints[i]}, match().enemyTeamList[i]->position())) << i;
    EXPECT_TRUE(nearAny(match().playerSpawnPoints, object("Player").position()));
    EXPECT_FLOAT_EQ(body().hitpoints, 20.0f);
    EXPECT_FLOAT_EQ(body().maxhitpoints, 20.0f);
    // The clock loads with 120 s; one frame takes it just under, and dropping the fraction gives
    // 01:59.
    EXPECT_EQ(text("HUD/PlayPanel/MatchBar/Clock"), "01:59");

    EXPECT_FALSE(active("Levels"));
    EXPECT_FALSE(active("Environment/Level"));
    EXPECT_FALSE(active("HUD/PlayPanel/EnemyBox"));
    EXPECT_TRUE(active("Environment/Arena"));
    EXPECT_TRUE(active("HUD/PlayPanel/MatchBar"));
    EXPECT_EQ(matchEvents(), (std::vector<std::string>{"TDMStart", "TdmDifficultynormal"}));
}

TEST_F(TeamDeathManagerTest, ACampaignLevelHidesTheMatchSpawnsNobodyAndLeavesTheClockOff) {
    play(GameTypes::Campaign);
    // Long enough for a running clock to lose 2 s, so the untouched 120 below shows that it never
    // ran.
    seconds(2.0);
    EXPECT_FALSE(active("Environment/Arena"));
    EXPECT_FALSE(active("HUD/PlayPanel/MatchBar"));
    EXPECT_FALSE(active("HUD/Match"));
    EXPECT_TRUE(match().enemyTeamList.empty());
    EXPECT_TRUE(match().playerTeamList.empty());
    EXPECT_FALSE(clock().enabled());
    EXPECT_FLOAT_EQ(clock().totalTime, 120.0f);
    EXPECT_TRUE(matchEvents().empty());
}

TEST_F(TeamDeathManagerTest, FallenAgentsRaiseTheirTeamsEventAndAreReplaced) {
    play();
    kill(match().playerTeamList);
    EXPECT_EQ(TeamDeathManager::playerDeathCount, 1);
    EXPECT_EQ(match().playerTeamList.size(), 3u) << "an ally is replaced at once";
    EXPECT_EQ(text(kRedScore), "1");

    // Two enemies fall a second apart: each replacement comes 3 s after its own death.
    kill(match().enemyTeamList);
    seconds(1.0);
    kill(match().enemyTeamList);
    EXPECT_EQ(TeamDeathManager::enemyDeathCount, 2);
    EXPECT_EQ(text(kBlueScore), "2");
    EXPECT_EQ(match().enemyTeamList.size(), 2u);
    // With f for the frame kill() runs, the enemies die at about 0 and 1 s + f, so their
    // replacements are due near 3 s and 4 s + f. The looks at 3 s + 2f and 4 s + 2f find 3 and
    // then 4 enemies.
    seconds(2.0);
    EXPECT_EQ(match().enemyTeamList.size(), 3u);
    seconds(1.0);
    EXPECT_EQ(match().enemyTeamList.size(), 4u);
}

TEST_F(TeamDeathManagerTest, AReplacementDueWhenTheEnemyTeamIsFullAddsNobody) {
    play();
    kill(match().enemyTeamList);
    // Listing one agent twice brings the 3 entries left back to 4 without spawning anybody. The
    // replacement ordered by the kill falls due at 3 s, inside the wait below, and has to check
    // the team's size then.
    match().enemyTeamList.push_back(match().enemyTeamList.front());  // the team is back at 4
    seconds(3.5);
    EXPECT_EQ(match().enemyTeamList.size(), 4u);
}

TEST_F(TeamDeathManagerTest, ANewcomerAppearsWhereNoLivingFoeSeesIt) {
    play();
    // Two enemy spawns beside the player: one in the open, one shut in a box the player cannot see into.
    const Vec3 at = object("Player").position();
    GameObject& open = engine_.createObject("Open");
    open.setPosition(at + Vec3(0.0f, 0.0f, 0.5f));
    GameObject& shut = engine_.createObject("Shut");
    shut.setPosition(at + Vec3(0.0f, 0.0f, 6.0f));
    GameObject& box = engine_.createObject("Box");
    // Raised by half its height of 3, the box stands on the spawn point's level, with its walls 1
    // unit from the point on x and z.
    box.setPosition(shut.position() + Vec3(0.0f, 1.5f, 0.0f));
    engine_.addBehaviour<BoxCollider>(box).setSize({2.0f, 3.0f, 2.0f});
    match().enemyTeamSpawnPoints = {open.ref(), shut.ref()};
    // A single round could pass by luck; an even pick that ignored sight would come out right five
    // times running once in 32.
    for (int i = 0; i < 5; ++i) {
        kill(match().enemyTeamList);
        seconds(3.1);
        // ASSERT stops the test before back() could take an older agent for the newcomer.
        ASSERT_EQ(match().enemyTeamList.size(), 4u);
        // It stands beside the box it was put in, pushed out onto the walkable ground.
        const Vec3 newcomer = match().enemyTeamList.back()->position();
        EXPECT_LT(glm::distance(newcomer, shut.position()), glm::distance(newcomer, open.position())) << i;
        // The newcomer was not there when play() stilled the teams, and its shots could add deaths
        // to the count.
        holdFire();
    }
}

struct LimitCase {
    const char* label;
    int enemyDeaths;
    int allyDeaths;
    const char* result;  ///< the panel shown 4 s later, or null
    const char* blue;
    const char* red;
};

class ScoreLimit : public TeamDeathManagerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ScoreLimit, EndsTheMatchOnlyAtItsKillAndNoDisplayPassesThirty) {
    const LimitCase& c = GetParam();
    play();
    deaths(&TeamDeathManager::EnemyTeamDead, c.enemyDeaths);
    deaths(&TeamDeathManager::PlayerTeamDead, c.allyDeaths);
    seconds(4.0);
    // A null result gives false before a std::string could be built from it, so both panels are
    // then expected hidden.
    for (const char* panel : {kVictory, kDefeat})
        EXPECT_EQ(active(panel), c.result && std::string(c.result) == panel) << panel;
    // The scores on the end panels are checked even while their panel is hidden, so all three
    // places must agree.
    for (const char* bar : {kBlueScore, "HUD/Match/Victory/BlueScore", "HUD/Match/Defeat/BlueScore"})
        EXPECT_EQ(text(bar), c.blue) << bar;
    for (const char* bar : {kRedScore, "HUD/Match/Victory/RedScore", "HUD/Match/Defeat/RedScore"})
        EXPECT_EQ(text(bar), c.red) << bar;
}

// The limits differ by one: the 30th enemy death wins, while the 30th ally death plays on and the
// 31st loses. In that last case 31 deaths are counted but the displays stop at 30.
INSTANTIATE_TEST_SUITE_P(Kills, ScoreLimit,
                         ::testing::Values(LimitCase{"enemy_29", 29, 0, nullptr, "29", "0"},
                                           LimitCase{"enemy_30_wins", 30, 0, kVictory, "30", "0"},
                                           LimitCase{"allies_30_play_on", 0, 30, nullptr, "0", "30"},
                                           LimitCase{"allies_31_lose", 0, 31, kDefeat, "0", "30"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ClockCase {
    const char* label;
    int enemyDeaths;
    int allyDeaths;
    const char* event;
    const char* panel;
};

class ClockEnd : public TeamDeathManagerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockEnd, DecidesByTheScoresATieForThePlayersTeam) {
    const ClockCase& c = GetParam();
    play();
    // Setting the counters directly raises no death event, which leaves the decision to the clock.
    TeamDeathManager::enemyDeathCount = c.enemyDeaths;
    TeamDeathManager::playerDeathCount = c.allyDeaths;
    // Two frames use up far less than 1.01 s, yet the clock must have stopped by then: the match
    // ends as the last second begins to run, when the display reads 00:00, and not at zero.
    clock().totalTime = 1.01f;
    frames(2);
    EXPECT_TRUE(clock().stopped());
    EXPECT_TRUE(sent(c.event));
    seconds(4.0);
    EXPECT_TRUE(active(c.panel));
    EXPECT_EQ(text(kBlueScore), std::to_string(c.enemyDeaths));
    EXPECT_EQ(text(kRedScore), std::to_string(c.allyDeaths));
}

// All counts stay well below 30, so no kill limit interferes. 12 to 12 is a victory; one more ally
// lost, 12 to 13, makes it a defeat.
INSTANTIATE_TEST_SUITE_P(Scores, ClockEnd,
                         ::testing::Values(ClockCase{"tie", 12, 12, "TimerVictory", kVictory},
                                           ClockCase{"behind", 12, 13, "TimerDefeat", kDefeat},
                                           ClockCase{"ahead", 5, 2, "TimerVictory", kVictory}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(TimerText, ShowsWholeMinutesAndSecondsInTwoDigitsEach) {
    // The fraction is dropped, not rounded: 65.4 is 1 minute and 5.4 s, shown as 01:05, and 59.99
    // stays 00:59. A frame that overshoots to -0.02 still reads 00:00, without a minus sign.
    const std::pair<float, const char*> cases[] = {{65.4f, "01:05"}, {119.98f, "01:59"}, {59.99f, "00:59"},
                                                   {0.5f, "00:00"},  {600.0f, "10:00"},  {-0.02f, "00:00"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(Timer::format(seconds), shown) << seconds;
}

struct PayCase {
    const char* label;
    bool victory;
    bool doubled;
    int cash;
};

class MatchPay : public TeamDeathManagerTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MatchPay, OnlyAVictoryPaysAndTheVideoPaysAThousandMore) {
    const PayCase& c = GetParam();
    play();
    // Each side is taken to its own limit, 30 for the enemies and 31 for the allies.
    if (c.victory)
        deaths(&TeamDeathManager::EnemyTeamDead, 30);
    else
        deaths(&TeamDeathManager::PlayerTeamDead, 31);
    seconds(4.0);
    const std::string panel = c.victory ? kVictory : kDefeat;
    ASSERT_TRUE(active(panel));
    // With the results up the time scale is 0, so whatever runs on scaled time stands still behind
    // the panel.
    EXPECT_EQ(engine_.time().timeScale, 0.0f);
    EXPECT_TRUE(sent(c.victory ? "TDMVictory" : "TDMFail"));
    // Both panels carry the same figures, 300 + 200 = 500 and 1000 for the video; a defeat shows
    // them too, though by itself it pays nothing.
    for (const auto& [figure, shown] :
         {std::pair{"Reward", "300"}, {"Bonus", "200"}, {"Total", "500"}, {"Double", "1000"}})
        EXPECT_EQ(text(panel + "/" + figure), shown) << figure;
    if (c.doubled) {
        match().RewardedVideo();
        EXPECT_TRUE(match().tdmReward);
        match().DoubleTDM_Reward();
        EXPECT_EQ(text(panel + "/Total"), "1000");
    }
    EXPECT_EQ(cash(), c.cash);
}

// The video adds a fixed 1000 to the cash whatever the result: 500 + 1000 = 1500 after a victory,
// 0 + 1000 = 1000 after a defeat.
INSTANTIATE_TEST_SUITE_P(Results, MatchPay,
                         ::testing::Values(PayCase{"victory", true, false, 500},
                                           PayCase{"victory_doubled", true, true, 1500},
                                           PayCase{"defeat", false, false, 0},
                                           PayCase{"defeat_doubled", false, true, 1000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TeamDeathManagerTest, AVictoryByKillsJustBeforeTheEndIsTheOnlyDecision) {
    play();
    // One more enemy death makes 30 and wins, while 30 ally deaths are still one short of losing.
    TeamDeathManager::enemyDeathCount = 29;
    TeamDeathManager::playerDeathCount = 30;  // the clock alone would call it a tie, a second victory
    clock().totalTime = 1.5f;
    deaths(&TeamDeathManager::EnemyTeamDead, 1);
    // Longer than the 1.5 s left on the clock, so a clock that kept running would decide as well
    // and could pay a second 500.
    seconds(5.0);
    EXPECT_TRUE(active(kVictory));
    EXPECT_FALSE(active(kDefeat));
    EXPECT_EQ(cash(), 500);
    EXPECT_FALSE(sent("TimerVictory"));
    EXPECT_FALSE(sent("TimerDefeat"));
    EXPECT_EQ(std::ranges::count(matchEvents(), "TDMVictory"), 1);
}

TEST_F(TeamDeathManagerTest, TheFallenPlayerRespawnsTwoSecondsLaterWithTheEquippedWeapon) {
    profile::set(prefs_, profile::Weapon, 2);
    play();
    seconds(0.5);
    for (int life = 0; life < 2; ++life) {
        body().Damage(1e6f);
        frames(1);
        EXPECT_TRUE(active("HUD/Match/Respawn")) << life;
        EXPECT_FALSE(body().enabled());
        // While the player is down the selector shows 8; the equipped 2 comes back with the
        // respawn.
        EXPECT_EQ(weaponselector::Instance()->shownWeapon(), 8);
        // This wait and the 0.2 s after it close in on the 2 s delay from both sides: the panel is
        // still up just after 1.9 s and gone just after 2.1 s.
        seconds(1.9);
        EXPECT_TRUE(active("HUD/Match/Respawn"));
        seconds(0.2);
        EXPECT_FALSE(active("HUD/Match/Respawn")) << life;
        EXPECT_TRUE(body().enabled());
        EXPECT_FLOAT_EQ(body().hitpoints, 20.0f);
        EXPECT_EQ(weaponselector::Instance()->shownWeapon(), 2);
        EXPECT_TRUE(nearAny(match().playerSpawnPoints, object("Player").position()));
        EXPECT_FALSE(active("HUD/FailPanel"));
        EXPECT_EQ(TeamDeathManager::playerDeathCount, 0) << "the player's own deaths are not counted";
    }
    // Gives a failure set off late by either death the time to show itself.
    seconds(3.0);
    EXPECT_FALSE(active("HUD/FailPanel")) << "a match never fails like a level";
}

}  // namespace
}  // namespace sl
