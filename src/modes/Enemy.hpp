#pragma once

#include <vector>

#include "modes/EnemyType.hpp"
#include "platform/core/Ref.hpp"
#include "platform/data/RecordFields.hpp"

namespace sl {

/// The record of one campaign level: where the player starts and faces, the enemies (one type and
/// one placement each, in spawn order) and how many of them the first wave holds. `totalEnemies`
/// is empty as authored; the level's controller fills it with the living enemies.
struct Enemy {
    static const RecordFields<Enemy>& fields();

    ObjectRef playerSpwanPosition;
    float playerRotationAngle = 0.0f;  ///< degrees
    int enemiesWave = 0;
    std::vector<EnemyType> enemiesType;
    std::vector<ObjectRef> enemiesPosition;
    std::vector<ObjectRef> totalEnemies;
    /// The environment the level is played in; shown at the start of the level, the others hidden.
    ObjectRef scenery;
};

/// A level record in content: its fields, then the limits the level's controller relies on (a
/// placement for every enemy, a first wave the level can fill), each fault at its JSON path.
template <>
struct FieldCodec<Enemy> {
    static void read(const Json& j, Enemy& out, FieldReader& r);
    static Json write(const Enemy& v) { return Enemy::fields().write(v); }
};

}  // namespace sl
