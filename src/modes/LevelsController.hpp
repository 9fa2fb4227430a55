#pragma once

#include <memory>
#include <vector>

#include "modes/Enemy.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// The authored records of the wave levels of one game mode, and the enemies of the level being
/// played: at the start it creates them all inactive at their places and wakes the first wave;
/// each death wakes the enemy at the head of the living list, and the death that empties the list
/// ends the level 2 s later.
class LevelsController final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LevelsController";
    static void describe(ClassBuilder<LevelsController>& c);

    /// The active controller of the loaded scenes (looked up only while none is held); null in a
    /// mode without wave levels.
    static LevelsController* Instance();

    /// After a dead enemy left `totalEnemies`: wakes the new head of the list, or schedules the
    /// end of the level when the list is empty.
    void NextEnemy();
    /// Tells the level life cycle that the level is complete.
    void GameCompleteStatus();
    /// The type of enemy `i` of the current level as an int; an out-of-range type returns the
    /// type last returned.
    int CheckEnemyType(int i);

    /// The record of level `level` (1-based), or null when the data holds none.
    Enemy* record(int level);
    /// Shows the scenery of `level` (the practice range for a level without a record) and hides
    /// the sceneries of every other record.
    void showScenery(const Enemy* level);
    /// The record of the level being played, or null before the start or without a record.
    Enemy* current();

    std::vector<std::shared_ptr<const ObjectTemplate>> enemyPrefab;
    std::vector<Enemy> levelData;
    int currentLevel = 0;

protected:
    void start() override;

private:
    /// A copy of the first template for enemy `i` of `level`, inactive at its placement.
    GameObject* createEnemy(const Enemy& level, std::size_t i);

    static BehaviourRef<LevelsController> Localinstance;

    /// Played when "Level" names no record (a scene loaded on its own, a test).
    ObjectRef practiceRange;
    int x = 0;
};

}  // namespace sl
