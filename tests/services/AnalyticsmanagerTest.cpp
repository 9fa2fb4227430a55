// The analytics manager on the real scenes: the names its operations build, the log lines they
// write, the one manager that survives loads, the player's switch, and the game's own callers.

#include "services/Analyticsmanager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/ApplicationController.hpp"
#include "flow/GameManager.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/core/Log.hpp"
#include "support/GameSceneTest.hpp"
#include "support/RecordedAnalytics.hpp"
#include "weapons/WeaponNames.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

using Event = test::RecordedAnalytics::Event;

class AnalyticsmanagerTest : public test::GameSceneTest {
protected:
    // The mode is static and LevelLifeCycle changes it, so each test hands Campaign on to the
    // next.
    ~AnalyticsmanagerTest() override { ApplicationController::modeTypes = GameTypes::Campaign; }

    /// A manager of its own in the loaded scene, as a scene file would give it.
    Analyticsmanager& addManager(bool showDebugs = false) {
        // The flag is set after the behaviour is added but before any further frame runs, so
        // operations called by a test already see it.
        Analyticsmanager& manager = engine_.addBehaviour<Analyticsmanager>(engine_.createObject("Analytics"));
        manager.showDebugs = showDebugs;
        return manager;
    }
    // Looks at root objects only; a manager on a child object would not be counted.
    int managersIn(const Scene& scene) {
        int n = 0;
        for (GameObject* root : scene.roots)
            if (root->getComponent<Analyticsmanager>()) ++n;
        return n;
    }
    /// The log lines that report an event sent.
    static std::vector<std::string> eventLines(const LogCapture& log) {
        // Other log lines are dropped by looking for the green tag, which every logLine in
        // kOperations contains. An event logged without the tag would go unnoticed here.
        std::vector<std::string> lines;
        for (const std::string& line : log.lines())
            if (line.find("<color=green>") != std::string::npos) lines.push_back(line);
        return lines;
    }

    // Attached to the engine before any test loads a scene, so events sent during a load are
    // recorded too.
    test::RecordedAnalytics analytics_{engine_};
};

struct OperationCase {
    const char* label;
    std::function<void(Analyticsmanager&)> call;
    Event sent;
    // Compared as a whole line, so spaces count: the game weapon's line has one before its number,
    // the menu weapon's has none.
    const char* logLine;
};

// Names are the parts joined without a separator: "Campaign" and 3 give Campaign3, menu weapon 0
// gives MW0. A failed level has no kind of its own; it goes out as a custom event with F in front,
// so "Zombie" and 12 give FZombie12.
const OperationCase kOperations[] = {
    {"level_start",
     [](Analyticsmanager& a) { a.LevelStartEvent("Campaign", 3); },
     {"Campaign3", "level_start"},
     "<color=green> Analytic Start </color>Campaign3"},
    {"level_complete",
     [](Analyticsmanager& a) { a.LevelCompleteEvent("Sniper", 10); },
     {"Sniper10", "level_complete"},
     "<color=green> Analytic Complete </color>Sniper10"},
    {"level_failed_is_custom",
     [](Analyticsmanager& a) { a.LevelFailedEvent("Zombie", 12); },
     {"FZombie12", "custom"},
     "<color=green> Analytic Failed </color>FZombie12"},
    {"custom",
     [](Analyticsmanager& a) { a.CustomEvent("TDMStart"); },
     {"TDMStart", "custom"},
     "<color=green> Analytic </color>TDMStart"},
    {"menu_weapon_zero",
     [](Analyticsmanager& a) { a.GunsTrackingMenu(0); },
     {"MW0", "custom"},
     "<color=green> Analytics Menu Weapon </color>0"},
    {"game_weapon",
     [](Analyticsmanager& a) { a.GunsTrackingGame(3); },
     {"GW3", "custom"},
     "<color=green> Analytics Game Weapon </color> 3"},
    {"exit", [](Analyticsmanager& a) { a.ExitUtm(2); }, {"Exit2", "custom"}, "<color=green>Exit UTM Exit </color>2"},
    {"utm",
     [](Analyticsmanager& a) { a.UtmTracking("PauseShop"); },
     {"PauseShop", "custom"},
     "<color=green> InGame UTM </color>PauseShop"},
    {"tdm", [](Analyticsmanager& a) { a.TdmTracking(); }, {"TDM", "custom"}, "<color=green> TDM </color>"},
    {"tdm_difficulty",
     [](Analyticsmanager& a) { a.TdmDifficulty("hard"); },
     {"TdmDifficultyhard", "custom"},
     "<color=green> TdmDifficulty</color>hard"},
};

class Operations : public AnalyticsmanagerTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(Operations, SendTheirNamedEventAndLogItOnlyWithShowDebugs) {
    const OperationCase& c = GetParam();
    // Each round has a manager of its own. The first is destroyed and a frame is run before the
    // second is added, because a manager added beside a living one is itself removed.
    for (const bool showDebugs : {true, false}) {
        Analyticsmanager& manager = addManager(showDebugs);
        LogCapture log;
        c.call(manager);
        EXPECT_EQ(analytics_.events().back(), c.sent) << "showDebugs " << showDebugs;
        // Comparing the whole list checks the text and also that one call writes no second event
        // line.
        EXPECT_EQ(eventLines(log), showDebugs ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
        engine_.destroy(manager.gameObject());
        frames(1);
    }
    // Two in total also means that adding a manager and running the frame of its removal send
    // nothing.
    EXPECT_EQ(analytics_.events().size(), 2u) << "one event per call, whether it is logged or not";
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Operations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnalyticsmanagerTest, TheFirstManagerSurvivesLoadsAndALaterCopyIsGoneInItsOwnFrame) {
    load(kStartScene);
    Analyticsmanager* first = Analyticsmanager::instance.get();
    ASSERT_NE(first, nullptr);
    load(kMenuScene);
    load(kGameplayScene);
    load(kStartScene);  // carries a copy of its own
    // The first manager lives in the persistent scene, so a count of zero here means the copy
    // brought by the start scene is already gone.
    EXPECT_EQ(managersIn(engine_.activeScene()), 0);
    EXPECT_EQ(managersIn(engine_.persistentScene()), 1);
    addManager();
    frames(1);
    EXPECT_EQ(managersIn(engine_.activeScene()), 0);
    EXPECT_EQ(Analyticsmanager::instance.get(), first);
    // Still being the instance is not enough; the survivor must also still send after four loads
    // and two rejected copies.
    first->CustomEvent("StillHere");
    EXPECT_EQ(analytics_.names().back(), "StillHere");
}

// One manager is used throughout, so the switch has to be read at each call and not once when the
// manager is created. Its showDebugs is on, which leaves the player's switch as the reason for the
// silent log.
TEST_F(AnalyticsmanagerTest, ThePlayersSwitchOffSendsAndLogsNothingUntilItIsOnAgain) {
    Analyticsmanager& manager = addManager(true);
    profile::set(prefs_, profile::Analytics, false);
    LogCapture log;
    for (const OperationCase& c : kOperations)
        c.call(manager);
    EXPECT_TRUE(analytics_.events().empty());
    EXPECT_TRUE(eventLines(log).empty());
    profile::set(prefs_, profile::Analytics, true);
    manager.TdmTracking();
    EXPECT_EQ(analytics_.names().back(), "TDM");
}

struct LevelCase {
    GameTypes mode;
    int level;
    bool won;
    std::vector<Event> sent;  // the level's events, in order
};

class LevelLifeCycle : public AnalyticsmanagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelLifeCycle, ReportsTheStartAndTheResultUnderTheModesName) {
    const LevelCase& c = GetParam();
    // Mode and level are set before the load so that the scene starts with them. The manager joins
    // after the load but before the first frame, in time for the report of the start.
    ApplicationController::modeTypes = c.mode;
    profile::set(prefs_, profile::Level, c.level);
    engine_.loadSceneNow(kGameplayScene);
    addManager();
    frames(1);
    GameManager& level = the<GameManager>();
    c.won ? level.GameComplete() : level.GameFail();
    std::vector<Event> levelEvents;
    // Drops custom events that are not failures, such as the GW reports of drawn weapons, and
    // keeps FCampaign4. A new custom event whose name starts with F would slip into the
    // comparison.
    for (const Event& e : analytics_.events())
        if (e.kind != "custom" || e.name.starts_with("F")) levelEvents.push_back(e);
    EXPECT_EQ(levelEvents, c.sent);
}

// The reported name is not always that of the enum value: Multiplayer is sent as TeamDeath. A win
// gives level_complete, a loss the custom F event.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLifeCycle,
    ::testing::Values(
        LevelCase{GameTypes::Campaign, 1, true, {{"Campaign1", "level_start"}, {"Campaign1", "level_complete"}}},
        LevelCase{GameTypes::Campaign, 4, false, {{"Campaign4", "level_start"}, {"FCampaign4", "custom"}}},
        LevelCase{GameTypes::Sniper, 2, true, {{"Sniper2", "level_start"}, {"Sniper2", "level_complete"}}},
        LevelCase{GameTypes::Zombie, 12, false, {{"Zombie12", "level_start"}, {"FZombie12", "custom"}}},
        LevelCase{GameTypes::Multiplayer, 1, false, {{"TeamDeath1", "level_start"}, {"FTeamDeath1", "custom"}}}));

TEST_F(AnalyticsmanagerTest, EveryWeaponDrawnInPlayIsReportedOnceTheSwitchCompletes) {
    // The profile's weapon is the one drawn at the start, which accounts for GW2 at the head of
    // the expected list.
    profile::set(prefs_, profile::Weapon, 2);
    engine_.loadSceneNow(kGameplayScene);
    addManager();
    frames(1);
    weaponselector& inventory = the<weaponselector>();
    seconds(0.2);  // the first draw waits for the put-away of the weapon before it
    inventory.SwitchWeapon(5);
    inventory.SwitchWeapon(weapons::kEmptyHands);  // a fallen player's hands: no weapon drawn
    inventory.selectWeapon(1);
    // SwitchWeapon(5) has reported at once, the empty hands have added nothing, and the timed
    // selectWeapon(1) is still under way. GW1 follows only after the next 0.2 s.
    EXPECT_EQ(analytics_.names().back(), "GW5") << "a timed switch counts once the weapon is in the hands";
    seconds(0.2);
    std::vector<std::string> draws;
    for (const std::string& name : analytics_.names())
        if (name.starts_with("GW")) draws.push_back(name);
    // The full list in order rules out double reports, such as one at the request and another at
    // the end of a timed switch.
    EXPECT_EQ(draws, (std::vector<std::string>{"GW2", "GW5", "GW1"}));
}

}  // namespace
}  // namespace sl
