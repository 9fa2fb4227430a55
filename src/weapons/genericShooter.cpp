/*
 * Fires a shot when no clip is playing and asks for a reload once the magazine is empty. A reload
 * runs its clip, sound and two timed routines side by side, with the clip's length as their common
 * clock; setreload is the one that moves the rounds.
 */
#include "weapons/genericShooter.hpp"

#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "weapons/GunRounds.hpp"
#include "weapons/GunSteps.hpp"

namespace sl {

void genericShooter::describe(ClassBuilder<genericShooter>& c) {
    describeGun(
        c, [&](float genericShooter::*inaccuracy) { c.runtime("inaccuracy", inaccuracy); }, [] {});
}

genericShooter::genericShooter()
    : HandHeldGun({.showsReticleWhenDrawn = false,
                   .readyAtFullVolume = false,
                   .spreadsEveryFrame = true,
                   .logsInputShots = false,
                   .stopsClipsOnFirstFrame = false}) {}

void genericShooter::awake() {
    engine().input().setCursorLock(CursorLock::None);
    HandHeldGun::awake();
    profile::set(prefs(), profile::Totalammo, clipSize);
}

void genericShooter::fire() {
    // The shot clip sets the rate of fire.
    if (anyClipPlaying()) return;
    shoot(true);
    startRoutine(ejectshell(shellejectdelay));
    if (currentammo <= 0) reload();
}

void genericShooter::reload() {
    if (anyClipPlaying() || !canreload || isreloading) return;
    // For a clip of 2 seconds, deactivateShell is given 1 second, and setreload moves the rounds
    // after 1 second and ends after 2.
    const double length = lengthOf(reloadAnim);
    startRoutine(setreload(length));
    startRoutine(deactivateShell(length * 0.5));
    playOnce(mySoundSource.get(), reloadSound);
    playClip(myanimation.get(), reloadAnim);
}

void genericShooter::doRetract() {
    playClip(myanimation.get(), hideAnim);
    reload();
}

Routine genericShooter::setreload(double waitTime) {
    beginReloading();
    co_await wait(waitTime * 0.5);
    // The counts are read after the first wait, so a routine stopped before this point leaves
    // magazine and reserve as they were.
    const Rounds rounds = reloadedRounds(clipSize, oldammo, ammo);
    currentammo = rounds.loaded;
    ammo = rounds.reserve;
    co_await wait(waitTime * 0.5);
    endReloading();
}

Routine genericShooter::ejectshell(double waitTime) {
    co_await wait(waitTime);
    co_await nextFrame();
}

}  // namespace sl
