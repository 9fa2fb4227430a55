#include "weapons/MeleeStrike.hpp"

#include "weapons/ClipTiming.hpp"
#include "weapons/WeaponNames.hpp"

namespace sl {

void MeleeStrike::describe(ClassBuilder<MeleeStrike>& c) {
    c.field("firer", &MeleeStrike::firer);
    c.field("swish", &MeleeStrike::swish);
    c.op(messages::melee, &MeleeStrike::melee);
}

void MeleeStrike::melee() {
    stopRoutine(strike_);
    strike_ = startRoutine(striking());
}

Routine MeleeStrike::striking() {
    // The blade meets its target at the middle of the swing.
    co_await wait(playDefaultClip(gameObject()) * 0.5f);
    if (raycastfire* ray = firer.get()) ray->fireMelee();
    if (AudioSource* sound = swish.get()) sound->play();
}

}  // namespace sl
