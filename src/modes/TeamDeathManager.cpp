/*
 * Runs a team match from the scene's first frame to its result panel. Deaths come in through
 * EnemyTeamDead and PlayerTeamDead, which count the kill, refresh the scores, take the dead agent
 * off its team's list and refill the team; the end of the time comes in through TimerStats. Both
 * ways lead to decide, whose flag lets a single result through and starts the Victory or Defeat
 * routine. The lists hold the agents in play, so the size of a list tells whether its team needs a
 * newcomer.
 */
#include "modes/TeamDeathManager.hpp"

#include <algorithm>

#include "flow/ApplicationController.hpp"
#include "flow/GameManager.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/Timer.hpp"
#include "platform/ai/AgentDifficulty.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/AgentSenses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "player/playercontroller.hpp"
#include "player/playerrotate.hpp"
#include "services/AdsCall.hpp"
#include "services/Analyticsmanager.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

// Team sizes are also the least number of spawn points the data must give, because startMatch
// takes one point per agent by index.
constexpr int kStartingEnemies = 4;
constexpr int kStartingAllies = 3;
// A replacement comes only while a team is below its starting size.
constexpr std::size_t kEnemyTeamSize = kStartingEnemies;
constexpr std::size_t kAllyTeamSize = kStartingAllies;
constexpr double kEnemyReplaceDelay = 3.0;

// The player's team wins at its 30th kill, the enemy team at its 31st; no display passes 30.
constexpr int kVictoryKills = 30;
constexpr int kDefeatKills = 31;
constexpr int kDisplayCap = 30;

constexpr double kVictorySeconds = 3.5;
constexpr double kDefeatSeconds = 2.0;
// The same index picks the panel in `reference` and the text in each list of figures, so all of
// them must keep victory first and defeat second.
constexpr std::size_t kVictoryPanel = 0;
constexpr std::size_t kDefeatPanel = 1;

// The figures both result panels show; only a victory pays.
constexpr int kMatchReward = 300;
constexpr int kMatchBonus = 200;
constexpr int kTotalMatchReward = kMatchReward + kMatchBonus;
constexpr int kDoubleMatchReward = 2 * kTotalMatchReward;

// A match player has few hit points: fights are short and the respawn brings them back.
constexpr float kMatchHitPoints = 20.0f;
constexpr double kRespawnSeconds = 2.0;
// The inventory's empty hands, held while the player is down.
constexpr int kDownWeapon = 8;
constexpr int kPlayPanel = 0;

constexpr std::string_view kVictoryLog = "TDMVictory";
// Where a foe looks from and a newcomer would be seen, above the ground it stands on.
constexpr float kEyeHeight = 1.6f;

// A match reports to the analytics only when a manager runs; without one it goes on silently.
void sendMatchEvent(const char* event) {
    if (Analyticsmanager* manager = Analyticsmanager::instance.get()) manager->CustomEvent(event);
}

void showOn(const std::vector<BehaviourRef<UiText>>& texts, const std::string& value) {
    for (const BehaviourRef<UiText>& text : texts)
        if (UiText* t = text.get()) t->setText(value);
}

void showAt(const std::vector<BehaviourRef<UiText>>& texts, std::size_t index, int value) {
    if (index >= texts.size()) return;
    if (UiText* t = texts[index].get()) t->setText(std::to_string(value));
}

// The enemy team's deciding 31st kill therefore still reads "30".
std::string capped(int kills) {
    return std::to_string(std::min(kills, kDisplayCap));
}

bool multiplayer() {
    return ApplicationController::modeTypes == GameTypes::Multiplayer;
}

}  // namespace

BehaviourRef<TeamDeathManager> TeamDeathManager::localinstance;
int TeamDeathManager::enemyDeathCount = 0;
int TeamDeathManager::playerDeathCount = 0;

void TeamDeathManager::describe(ClassBuilder<TeamDeathManager>& c) {
    c.field("enemyTeam", &TeamDeathManager::enemyTeam);
    c.field("playerTeam", &TeamDeathManager::playerTeam);
    c.field("player", &TeamDeathManager::player);
    // The minimum counts carry unchecked indexing further down: startMatch reads enemy points 0 to
    // 3 and ally points 0 to 2, and spawnPoint needs at least one entry to draw from.
    c.field("playerSpawnPoints", &TeamDeathManager::playerSpawnPoints, {.minCount = 1});
    c.field("enemyTeamSpawnPoints", &TeamDeathManager::enemyTeamSpawnPoints, {.minCount = kStartingEnemies});
    c.field("playerTeamSpawnPoints", &TeamDeathManager::playerTeamSpawnPoints, {.minCount = kStartingAllies});
    c.runtime("playerTeamList", &TeamDeathManager::playerTeamList);
    c.runtime("enemyTeamList", &TeamDeathManager::enemyTeamList);
    c.field("reference", &TeamDeathManager::reference, {.minCount = kDefeatPanel + 1});
    c.field("playerStats", &TeamDeathManager::playerStats, {.minCount = 3});
    c.field("enemyStats", &TeamDeathManager::enemyStats, {.minCount = 3});
    c.field("matchReward", &TeamDeathManager::matchReward, {.minCount = 2});
    c.field("matchBonus", &TeamDeathManager::matchBonus, {.minCount = 2});
    c.field("totalMatchReward", &TeamDeathManager::totalMatchReward, {.minCount = 2});
    c.field("matchDoubleReward", &TeamDeathManager::matchDoubleReward, {.minCount = 2});
    c.field("controller", &TeamDeathManager::controller);
    c.field("tDmEnable", &TeamDeathManager::tDmEnable);
    c.field("playerMulti", &TeamDeathManager::playerMulti);
    c.runtime("tdmReward", &TeamDeathManager::tdmReward);
    c.runtime("inMatch", &TeamDeathManager::inMatch_);
    c.runtime("decided", &TeamDeathManager::decided_);

    c.op("EnemyTeamDead", &TeamDeathManager::EnemyTeamDead);
    c.op("PlayerTeamDead", &TeamDeathManager::PlayerTeamDead);
    c.op("TimerStats", &TeamDeathManager::TimerStats);
    c.op("RewardedVideo", &TeamDeathManager::RewardedVideo);
    c.op("DoubleTDM_Reward", &TeamDeathManager::DoubleTDM_Reward);
    c.op("EnableReference", &TeamDeathManager::EnableReference);
    c.op("Resume", &TeamDeathManager::Resume);
    c.op("Continue", &TeamDeathManager::Continue);
    c.op("LeftMatch", &TeamDeathManager::LeftMatch);
    c.op("PlayerDead", &TeamDeathManager::PlayerDead);
}

TeamDeathManager* TeamDeathManager::Instance() {
    return sceneInstance(localinstance, InstanceLookup::WhenMissing);
}

// Outside a match the early return leaves `inMatch_` false, spawns nobody and never enables the
// clock.
void TeamDeathManager::start() {
    if (!multiplayer()) {
        for (const ObjectRef& object : tDmEnable)
            setActiveIfPresent(object, false);
        return;
    }
    startMatch();
}

void TeamDeathManager::startMatch() {
    inMatch_ = true;
    for (const ObjectRef& object : controller)
        setActiveIfPresent(object, false);
    // Shown after the `controller` objects are hidden, so an object in both lists ends up active.
    for (const ObjectRef& object : tDmEnable)
        setActiveIfPresent(object, true);
    // The counts are static and outlive the reload that Continue does; without this a new match
    // would go on from the old score. `decided_` needs no reset, as it belongs to the instance.
    enemyDeathCount = playerDeathCount = 0;

    // Starters take their points by index instead of through spawnPoint, so no two of them share
    // an entry.
    for (int i = 0; i < kStartingEnemies; ++i)
        spawn(enemyTeam, enemyTeamSpawnPoints[static_cast<std::size_t>(i)], enemyTeamList);
    for (int i = 0; i < kStartingAllies; ++i)
        spawn(playerTeam, playerTeamSpawnPoints[static_cast<std::size_t>(i)], playerTeamList);
    // Placed after the enemies are created, because spawnPoint judges each point by the foes it
    // finds.
    placePlayer();

    // Timer switches itself off in awake, so the countdown starts here.
    if (Timer* clock = timer()) clock->setEnabled(true);
    if (Analyticsmanager* manager = Analyticsmanager::instance.get()) {
        manager->CustomEvent(analytics::TDMStart);
        // Clamped because the saved number is used as an index into the names.
        const int difficulty = clampDifficulty(profile::get(prefs(), profile::Difficulty));
        manager->TdmDifficulty(std::string(kDifficultyNames[static_cast<std::size_t>(difficulty)]));
    }
}

void TeamDeathManager::spawn(const std::shared_ptr<const ObjectTemplate>& team, const ObjectRef& point,
                             std::vector<ObjectRef>& list) {
    const GameObject* place = point.get();
    if (!team || !place) {
        Log::error("TeamDeathManager: a team template or a spawn point is missing; nobody is spawned there");
        return;
    }
    // Both teams share one running number, so names stay distinct: with all starters spawned,
    // enemies take 0 to 3, allies 4 to 6, and the first replacement 7.
    const std::string name = team->name() + std::to_string(spawned_++);
    GameObject& agent = engine().instantiate(*team, {place->position(), place->rotation(), &gameObject()},
                                             [&name](GameObject& copy) { copy.setName(name); });
    list.push_back(agent.ref());
}

// The result refers into `points`, so it holds only while that list is unchanged. It may name an
// object that is gone: missing points are left out of `unseen`, but the draw over the whole list
// can still hit one, and the callers check for that.
const ObjectRef& TeamDeathManager::spawnPoint(const std::vector<ObjectRef>& points, AgentSide side) {
    // Nobody appears under a foe's gun: a player camping in a base would take each newcomer before
    // it could turn. When every point is in sight, any will do.
    std::vector<const ObjectRef*> unseen;
    std::vector<Fighter> foes;
    AgentRoster::foesOf(side, engine(), foes);
    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    for (const ObjectRef& point : points) {
        const GameObject* place = point.get();
        if (!place) continue;
        // The line is tested from eye to eye: a point on ground at height 2 is looked at from and
        // toward 3.6 if the foe stands level with it.
        const Vec3 eye = place->position() + kUp * kEyeHeight;
        // With no foes this is false for each point, so every point that exists stays in the draw.
        const bool seen = std::any_of(foes.begin(), foes.end(), [&](const Fighter& foe) {
            return AgentSenses::clearLine(*foe.object, foe.object->position() + kUp * kEyeHeight, eye, nullptr, world);
        });
        if (!seen) unseen.push_back(&point);
    }
    Random& random = engine().random();
    if (unseen.empty()) return points[static_cast<std::size_t>(random.range(0, static_cast<int>(points.size())))];
    return *unseen[static_cast<std::size_t>(random.range(0, static_cast<int>(unseen.size())))];
}

// Serves both the match start and each respawn. If the point or the player's object is missing,
// position, view and hit points all stay as they were.
void TeamDeathManager::placePlayer() {
    const GameObject* point = spawnPoint(playerSpawnPoints, AgentSide::Ally).get();
    GameObject* body = player.get();
    if (!point || !body) return;
    body->setPosition(point->position());
    // The heading goes to the look script, and only the yaw of the point is used.
    if (playerrotate* look = playerrotate::Instance()) look->rotationX = point->eulerAngles().y;
    if (!multiplayer()) return;
    if (playercontroller* health = playerBody()) {
        // Current and maximum are set together, so the player starts each life full, at 20 of 20.
        health->hitpoints = kMatchHitPoints;
        health->maxhitpoints = kMatchHitPoints;
    }
}

// The list shrinks at once while the replacement waits, so the routine later finds the gap this
// death left.
void TeamDeathManager::EnemyTeamDead(ObjectRef x) {
    ++enemyDeathCount;
    updateScores();
    std::erase(enemyTeamList, x);
    startRoutine(replaceEnemy());
}

// Each death has its own routine, and the size is tested after the wait. If two of four enemies
// die close together, the first routine finds 2 and makes it 3, the second finds 3 and makes it 4.
// The point is also chosen after the wait, by what foes can see then.
Routine TeamDeathManager::replaceEnemy() {
    co_await wait(kEnemyReplaceDelay);
    if (enemyTeamList.size() < kEnemyTeamSize)
        spawn(enemyTeam, spawnPoint(enemyTeamSpawnPoints, AgentSide::Enemy), enemyTeamList);
}

void TeamDeathManager::PlayerTeamDead(ObjectRef x) {
    ++playerDeathCount;
    updateScores();
    // Must come before the size test: with three allies in the list the death leaves 2, which is
    // below 3, so one is spawned. Tested first, 3 would not be below 3 and the ally would not be
    // replaced.
    std::erase(playerTeamList, x);
    if (playerTeamList.size() < kAllyTeamSize)
        spawn(playerTeam, spawnPoint(playerTeamSpawnPoints, AgentSide::Ally), playerTeamList);
}

// Equality is enough because the death handlers add one kill at a time and call this after each,
// so a limit can't be skipped. While the enemy deaths stand at 30, further ally deaths pass
// through the victory branch again, and decide ignores them.
void TeamDeathManager::updateScores() {
    if (playerDeathCount == kDefeatKills) {
        decide(false);
        showOn(enemyStats, capped(playerDeathCount));
    } else if (enemyDeathCount == kVictoryKills) {
        decide(true);
        showOn(playerStats, capped(enemyDeathCount));
    }
    showOn(playerStats, capped(enemyDeathCount));
    showOn(enemyStats, capped(playerDeathCount));
}

void TeamDeathManager::TimerStats() {
    // Without this a match already decided by kills would also send a timer event.
    if (decided_) return;
    // No cap is needed: in an undecided match the player's team has at most 29 kills and the enemy
    // team at most 30.
    showOn(playerStats, std::to_string(enemyDeathCount));
    showOn(enemyStats, std::to_string(playerDeathCount));
    const bool victory = playerDeathCount <= enemyDeathCount;
    decide(victory);
    sendMatchEvent(victory ? analytics::TimerVictory : analytics::TimerDefeat);
}

void TeamDeathManager::decide(bool victory) {
    // A match ends once: a victory by kills near the end must not meet the timer's decision.
    if (decided_) return;
    decided_ = true;
    // Keeps the clock from calling TimerStats after a decision by kills. When the clock itself led
    // here it has already stopped, and this changes nothing.
    if (Timer* clock = timer()) clock->stop();
    startRoutine(victory ? Victory() : Defeat());
}

Routine TeamDeathManager::Victory() {
    co_await wait(0.0);
    GameManager* manager = GameManager::Instance();
    if (manager) setActiveIfPresent(manager->winEffect, true);
    co_await wait(kVictorySeconds);
    EnableReference(static_cast<int>(kVictoryPanel));
    // Looked up again, since the manager found before the wait may be gone by now.
    if ((manager = GameManager::Instance())) setActiveIfPresent(manager->winEffect, false);
    showFigures(kVictoryPanel);
    // Paid once per match, 500 in all, because decide starts this routine at most once.
    profile::add(prefs(), profile::Cash, kTotalMatchReward);
    engine().setTimeScale(0.0f);
    if (multiplayer()) {
        sendMatchEvent(analytics::TDMVictory);
        Log::info(std::string(kVictoryLog));
    }
}

// Follows the same steps as Victory with a shorter effect, and leaves the player's cash alone.
Routine TeamDeathManager::Defeat() {
    co_await wait(0.0);
    GameManager* manager = GameManager::Instance();
    if (manager) setActiveIfPresent(manager->defeatEffect, true);
    co_await wait(kDefeatSeconds);
    EnableReference(static_cast<int>(kDefeatPanel));
    if ((manager = GameManager::Instance())) setActiveIfPresent(manager->defeatEffect, false);
    showFigures(kDefeatPanel);
    engine().setTimeScale(0.0f);
    if (multiplayer()) sendMatchEvent(analytics::TDMFail);
}

// Fills the texts of one panel with 300, 200, 500 and 1000; a list too short for `index` is
// skipped.
void TeamDeathManager::showFigures(std::size_t index) {
    showAt(matchReward, index, kMatchReward);
    showAt(matchBonus, index, kMatchBonus);
    showAt(totalMatchReward, index, kTotalMatchReward);
    showAt(matchDoubleReward, index, kDoubleMatchReward);
}

void TeamDeathManager::RewardedVideo() {
    // The rewarded-video callback pays the double reward while this flag is set.
    tdmReward = true;
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowAdmob_VideoRewarded();
}

void TeamDeathManager::DoubleTDM_Reward() {
    showOn(totalMatchReward, std::to_string(kDoubleMatchReward));
    profile::add(prefs(), profile::Cash, kDoubleMatchReward);
}

void TeamDeathManager::EnableReference(int index) {
    // All panels go off before the index is checked, so a bad index leaves none showing.
    for (const ObjectRef& panel : reference)
        setActiveIfPresent(panel, false);
    if (index < 0 || index >= static_cast<int>(reference.size())) {
        Log::error("TeamDeathManager.EnableReference: no panel " + std::to_string(index));
        return;
    }
    setActiveIfPresent(reference[static_cast<std::size_t>(index)], true);
}

void TeamDeathManager::Resume() {
    engine().setTimeScale(1.0f);
    // This panel belongs to GameManager's own set, not to `reference`.
    if (GameManager* manager = GameManager::Instance()) manager->EnableReference(kPlayPanel);
}

void TeamDeathManager::Continue() {
    // The reloaded scene brings a new manager, whose start sets up the next match.
    engine().loadScene(engine().activeScene().name);
}

void TeamDeathManager::LeftMatch() {
    engine().loadScene(kMenuScene);
}

void TeamDeathManager::PlayerDead() {
    startRoutine(Respawning());
}

playercontroller* TeamDeathManager::playerBody() const {
    GameObject* body = player.get();
    return body ? body->getComponent<playercontroller>() : nullptr;
}

Routine TeamDeathManager::Respawning() {
    weaponselector* inventory = weaponselector::Instance();
    playercontroller* body = playerBody();
    // Checked before anything is changed, so a scene lacking one of these leaves the player as
    // they are instead of half taken out.
    if (!inventory || !GameManager::Instance() || !body) co_return;
    inventory->SwitchWeapon(kDownWeapon);
    setActiveIfPresent(playerMulti, true);
    body->setEnabled(false);
    co_await wait(kRespawnSeconds);
    // Looked up again: two seconds are long enough for anything to have changed.
    if ((body = playerBody())) body->setEnabled(true);
    // The switch to empty hands replaced the held weapon, so the one to return to is read from the
    // profile.
    if ((inventory = weaponselector::Instance())) inventory->SwitchWeapon(profile::get(prefs(), profile::Weapon));
    // Also refills the hit points, and picks the point by where the foes stand now, not where they
    // stood at the death.
    placePlayer();
    if (GameManager* manager = GameManager::Instance()) manager->EnableReference(kPlayPanel);
    setActiveIfPresent(playerMulti, false);
}

// The clock sits on this same object; without one the callers skip it, and a match ends by kills
// alone.
Timer* TeamDeathManager::timer() {
    return gameObject().getComponent<Timer>();
}

}  // namespace sl
