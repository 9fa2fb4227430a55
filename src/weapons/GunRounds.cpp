/*
 * Reads the loaded and reserve counts from whichever gun behaviour an object carries. A
 * HandHeldGun wins over a WeaponController, and a controller without a record counts as no gun.
 */
#include "weapons/GunRounds.hpp"

#include "platform/core/GameObject.hpp"
#include "weapons/HandHeldGun.hpp"
#include "weapons/WeaponController.hpp"

namespace sl {

std::optional<Rounds> roundsOf(const GameObject& weapon) {
    if (const HandHeldGun* gun = weapon.getComponent<HandHeldGun>()) return Rounds{gun->currentammo, gun->ammo};
    if (const WeaponController* controller = weapon.getComponent<WeaponController>())
        if (const Weapons* record = controller->record()) return Rounds{record->currentammo, record->ammo};
    return std::nullopt;
}

}  // namespace sl
