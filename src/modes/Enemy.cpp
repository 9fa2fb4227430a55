/*
 * Reads a campaign level record from JSON and refuses one whose counts do not fit together, so the
 * level's controller can index placements by enemy number without checking.
 */
#include "modes/Enemy.hpp"

namespace sl {
namespace {

void checkLimits(const Enemy& level, FieldReader& r) {
    // Spare placements pass, missing ones do not: three placements for five enemies fail here,
    // where `createEnemy` would otherwise read past the end of the list.
    if (level.enemiesPosition.size() < level.enemiesType.size()) {
        FieldReader::Scope at(r, "enemiesPosition");
        r.fail(Fault::IndexOutOfRange, "holds " + std::to_string(level.enemiesPosition.size()) + " placements for " +
                                           std::to_string(level.enemiesType.size()) + " enemies");
    }
    // With five enemies, 0 to 5 pass. A negative wave would become a huge number in the
    // controller's cast to `std::size_t`.
    if (level.enemiesWave < 0 || level.enemiesWave > static_cast<int>(level.enemiesType.size())) {
        FieldReader::Scope at(r, "enemiesWave");
        r.fail(Fault::IndexOutOfRange, "a first wave of " + std::to_string(level.enemiesWave) + " in a level of " +
                                           std::to_string(level.enemiesType.size()) + " enemies");
    }
}

}  // namespace

const RecordFields<Enemy>& Enemy::fields() {
    static const RecordFields<Enemy> described = [] {
        RecordFields<Enemy> r;
        r.field("playerSpwanPosition", &Enemy::playerSpwanPosition)
            .field("playerRotationAngle", &Enemy::playerRotationAngle)
            .field("enemiesWave", &Enemy::enemiesWave)
            .field("enemiesType", &Enemy::enemiesType)
            .field("enemiesPosition", &Enemy::enemiesPosition)
            .runtime("totalEnemies", &Enemy::totalEnemies)
            .field("scenery", &Enemy::scenery);
        return r;
    }();
    return described;
}

void FieldCodec<Enemy>::read(const Json& j, Enemy& out, FieldReader& r) {
    Enemy::fields().read(j, out, r);
    checkLimits(out, r);
}

}  // namespace sl
