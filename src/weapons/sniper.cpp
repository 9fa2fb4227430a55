/*
 * Runs each shot and each reload as a timed sequence whose waits take their length from the
 * animation clips. A shot waits out the fire clip and, unless it spent the last round, the bolt
 * clip. A reload refills the magazine halfway through its clip and then works the bolt. fire keeps
 * the handle of the shot sequence, which bars a second shot until the first has ended, and hands
 * an empty magazine on to reload, which refuses while a clip plays.
 */
#include "weapons/sniper.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "weapons/GunRounds.hpp"
#include "weapons/GunSteps.hpp"

namespace sl {
namespace {

// With fewer rounds than this the shot is the last and cycles no bolt.
constexpr int kRoundsForTheBolt = 2;

}  // namespace

void sniper::describe(ClassBuilder<sniper>& c) {
    describeGun(
        c, [&](float sniper::*inaccuracy) { c.field("inaccuracy", inaccuracy); },
        [&] { c.field("ejectshellAnim", &sniper::ejectshellAnim); });
}

sniper::sniper()
    : HandHeldGun({.showsReticleWhenDrawn = true,
                   .readyAtFullVolume = true,
                   .spreadsEveryFrame = false,
                   .logsInputShots = true,
                   .stopsClipsOnFirstFrame = true}) {
    damage = 50.0f;
    recoil = 5.0f;
    speed = 0.0f;  // the scene gives it
}

void sniper::awake() {
    HandHeldGun::awake();
    maxrecoil = recoil;
}

void sniper::fire() {
    // The shot clip ends a frame before the sequence turns to the bolt: the sequence itself keeps
    // the next shot out until the bolt is done.
    if (!anyClipPlaying() && !isRunning(shot_)) shot_ = startRoutine(setfire());
    if (currentammo <= 0) reload();
}

Routine sniper::setfire() {
    Log::debug("Count");
    // Decided before shoot runs, so it rests on the count the shot began with: 2 rounds cycle the
    // bolt, 1 ends the sequence after the fire clip.
    const bool boltFollows = currentammo >= kRoundsForTheBolt;
    shoot(false);
    co_await wait(lengthOf(fireAnim));
    if (!boltFollows) co_return;
    playClip(myanimation.get(), ejectshellAnim);
    playOnce(mySoundSource.get(), readySound);
    startRoutine(ejectshell(shellejectdelay));
    co_await wait(lengthOf(ejectshellAnim));
}

void sniper::reload() {
    if (anyClipPlaying() || !canreload || isreloading) return;
    startRoutine(setreload());
    startRoutine(deactivateShell(lengthOf(reloadAnim) * 0.5));
    playAtFullVolume(reloadSound);
    playClip(myanimation.get(), reloadAnim);
}

Routine sniper::setreload() {
    const double length = lengthOf(reloadAnim);
    beginReloading();
    playAtFullVolume(reloadSound);
    playClip(myanimation.get(), reloadAnim);
    co_await wait(length * 0.5);
    // Magazine and reserve change together at the clip's midpoint; a sequence stopped before this
    // leaves both as they were.
    const Rounds rounds = reloadedRounds(clipSize, oldammo, ammo);
    currentammo = rounds.loaded;
    ammo = rounds.reserve;
    co_await wait(length * 0.5);
    playAtFullVolume(readySound);
    playClip(myanimation.get(), ejectshellAnim);
    co_await wait(lengthOf(ejectshellAnim));
    // Comes after the bolt clip, so the state that beginReloading set lasts for the reload clip
    // and the bolt clip together.
    endReloading();
}

Routine sniper::ejectshell(double waitTime) {
    return ejectCase(shell, shellPos, waitTime, gameObject().ref());
}

void sniper::doRetract() {
    playClip(myanimation.get(), hideAnim);
}

void sniper::playAtFullVolume(const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = mySoundSource.get()) {
        source->setVolume(1.0f);
        playOnce(source, clip);
    }
}

}  // namespace sl
