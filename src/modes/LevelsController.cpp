/*
 * Runs a campaign level's enemies from the first wave to the end of the level. `start` picks the
 * record by the game manager's level number, creates the enemies into the record's `totalEnemies`
 * and switches on the first wave. As each dying enemy is taken off that list, `NextEnemy` switches
 * on the one now in front, or schedules the level's completion when none is left.
 */
#include "modes/LevelsController.hpp"

#include <algorithm>

#include "flow/GameManager.hpp"
#include "modes/ModeMessages.hpp"
#include "platform/ai/Soldier.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneInstance.hpp"

namespace sl {
namespace {

// The cleared level ends this long after its last death, on game time.
constexpr double kCompleteDelay = 2.0;

}  // namespace

BehaviourRef<LevelsController> LevelsController::Localinstance;

void LevelsController::describe(ClassBuilder<LevelsController>& c) {
    // `createEnemy` takes entry 0 unchecked, so one prefab is the least the list can hold.
    c.field("enemyPrefab", &LevelsController::enemyPrefab, {.minCount = 1});
    c.field("levelData", &LevelsController::levelData);
    c.runtime("currentLevel", &LevelsController::currentLevel);
    c.field("practiceRange", &LevelsController::practiceRange);
    c.runtime("x", &LevelsController::x);

    c.op("NextEnemy", &LevelsController::NextEnemy);
    // Registered under the same message name that `NextEnemy` passes to `invoke`; the two must
    // stay equal.
    c.op(messages::GameCompleteStatus, &LevelsController::GameCompleteStatus);
    c.op("CheckEnemyType", &LevelsController::CheckEnemyType);
}

LevelsController* LevelsController::Instance() {
    return sceneInstance(Localinstance, InstanceLookup::WhenMissing);
}

Enemy* LevelsController::record(int level) {
    // Level numbers start at 1. Anything outside the table gives null, which callers take as
    // having no campaign level.
    if (level < 1 || level > static_cast<int>(levelData.size())) return nullptr;
    return &levelData[static_cast<std::size_t>(level - 1)];
}

Enemy* LevelsController::current() {
    // `currentLevel` counts from 0 and `record` from 1: game level 3 is stored as 2, asked for as
    // 3 and found at `levelData[2]`.
    return record(currentLevel + 1);
}

void LevelsController::showScenery(const Enemy* level) {
    // Hide first, so a scenery two levels share stays shown.
    for (const Enemy& other : levelData)
        setActiveIfPresent(other.scenery, false);
    // The practice range stands in both for a missing record and for a level that names no
    // scenery.
    const ObjectRef& shown = level && level->scenery ? level->scenery : practiceRange;
    setActiveIfPresent(practiceRange, shown == practiceRange);
    setActiveIfPresent(shown, true);
}

void LevelsController::start() {
    const GameManager* manager = GameManager::Instance();
    // Without a manager this becomes -1, so `current` asks for level 0 and finds no record.
    currentLevel = (manager ? manager->currentLevel : 0) - 1;
    Enemy* level = current();
    if (!level) {
        Log::info("LevelsController: no record for level " + std::to_string(currentLevel + 1) + "; no enemies come");
        return;
    }
    // All enemies are listed before the first is switched on. One without a placement is left out,
    // so the list can be shorter than `enemiesType`.
    for (std::size_t i = 0; i < level->enemiesType.size(); ++i)
        if (GameObject* enemy = createEnemy(*level, i)) level->totalEnemies.push_back(enemy->ref());
    // Limited by the enemies really created: a wave of 3 with only 2 placed wakes 2. The cast
    // relies on the record's check that the wave is not negative.
    const std::size_t wave = std::min(level->totalEnemies.size(), static_cast<std::size_t>(level->enemiesWave));
    for (std::size_t i = 0; i < wave; ++i)
        setActiveIfPresent(level->totalEnemies[i], true);
}

GameObject* LevelsController::createEnemy(const Enemy& level, std::size_t i) {
    const GameObject* place = level.enemiesPosition[i].get();
    if (!place) {
        Log::error("LevelsController: enemy " + std::to_string(i) + " of level " + std::to_string(currentLevel + 1) +
                   " has no placement; it is left out");
        return nullptr;
    }
    // Both kinds are made from the same prefab and differ only in whether the grenade is kept.
    const bool grenadier = level.enemiesType[i] == EnemyType::AGrenade;
    GameObject& enemy =
        engine().instantiate(*enemyPrefab[0], {place->position(), place->rotation(), &gameObject(), false},
                             [grenadier, i](GameObject& copy) {
                                 copy.setName("Enemy" + std::to_string(i));
                                 // Only grenadiers keep the template's grenades.
                                 if (Soldier* soldier = copy.getComponent<Soldier>(); soldier && !grenadier)
                                     soldier->grenade = nullptr;
                             });
    return &enemy;
}

void LevelsController::NextEnemy() {
    Enemy* level = current();
    if (!level) return;
    // The caller removes the dead enemy first, so an empty list means the last one has just died.
    if (level->totalEnemies.empty()) {
        invoke(messages::GameCompleteStatus, kCompleteDelay);
        return;
    }
    // The front may already be awake. With a first wave of 2 out of 4, the first death changes
    // nothing, and the third enemy comes once both are dead; after that they come one at a time.
    setActiveIfPresent(level->totalEnemies.front(), true);
}

void LevelsController::GameCompleteStatus() {
    if (GameManager* manager = GameManager::Instance()) manager->GameComplete();
}

int LevelsController::CheckEnemyType(int i) {
    const Enemy* level = current();
    // An index outside the level repeats the last answer kept in `x`: after a grenadier gave 1,
    // asking for -1 gives 1 again.
    if (!level || i < 0 || i >= static_cast<int>(level->enemiesType.size())) return x;
    const int t = static_cast<int>(level->enemiesType[static_cast<std::size_t>(i)]);
    if (t == 0 || t == 1) x = t;
    return x;
}

}  // namespace sl
