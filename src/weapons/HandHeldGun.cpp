/*
 * Runs the behaviour shared by hand-held guns, with habits_ switching the details that differ.
 * awake() finds the partner behaviours, start() fixes the magazine size and calls onstart(), which
 * readies the gun. Each update() then takes reload input, automatic fire, view easing, pose and
 * the empty-magazine check before it considers the fire input. The flags canfire, canaim and
 * isreloading link these steps, while shoot(), beginReloading() and endReloading() are the
 * building blocks for firing and reloading.
 */
#include "weapons/HandHeldGun.hpp"

#include <limits>

#include "flow/ProfileKeys.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/AgentSide.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "player/camerarotate.hpp"
#include "player/playercontroller.hpp"
#include "weapons/GunSteps.hpp"
#include "weapons/raycastfire.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {

void HandHeldGun::awake() {
    weaponfirer = behaviourOn<raycastfire>(rayfirer);
    playercontrol = behaviourOn<playercontroller>(player);
    myanimation = gameObject().getComponent<ClipPlayer>();
    cameracontroller = behaviourOn<camerarotate>(recoilCamera);
}

void HandHeldGun::start() {
    // The rounds loaded at the start define a full magazine, so this must be read before a shot
    // lowers the count.
    clipSize = currentammo;
    // The view targets begin at rest, because update() eases toward them before pose() sets them
    // for the first time.
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    SoundAvailabilityCheck();
    if (habits_.stopsClipsOnFirstFrame && myanimation) myanimation->stop();
    onstart();
}

void HandHeldGun::SoundAvailabilityCheck() {
    // The setting works as a switch: exactly 1 gives full volume, while any other value, such as
    // 0.5, mutes both sources.
    const float volume = profile::get(prefs(), profile::sfxvolume) == 1.0f ? 1.0f : 0.0f;
    if (AudioSource* source = mySoundSource.get()) source->setVolume(volume);
    if (AudioSource* source = fireSoundSource.get()) source->setVolume(volume);
}

void HandHeldGun::onstart() {
    if (AudioSource* source = mySoundSource.get()) source->stop();
    if (AudioSource* source = fireSoundSource.get()) source->stop();

    // Looked up again only if awake() found nothing.
    if (!weaponfirer) weaponfirer = behaviourOn<raycastfire>(rayfirer);
    if (raycastfire* firer = weaponfirer.get())
        firer->configure({.range = range,
                          .force = force,
                          .damage = damage,
                          .projectilecount = projectilecount,
                          .inaccuracy = inaccuracy});
    // awake() does not look for the inventory, so showAim() has no effect before this line.
    if (!inventory) inventory = behaviourOn<weaponselector>(player);
    showAim(habits_.showsReticleWhenDrawn);
    if (myanimation) myanimation->stop();

    // Put away in the middle of a reload: the reload starts over.
    if (isreloading) {
        // Cleared first so that reload() meets a gun that is not reloading. The return leaves out
        // the ready sound and clip, and leaves canaim and canfire untouched.
        isreloading = false;
        reload();
        return;
    }
    // deactivateShell() shows the shell again only after its wait; this covers a routine that did
    // not get that far.
    setActiveIfPresent(clipShell, true);
    if (AudioSource* source = mySoundSource.get()) {
        if (habits_.readyAtFullVolume) source->setVolume(1.0f);
        playOnce(source, readySound);
    }
    playClip(myanimation.get(), readyAnim);
    canaim = true;
    canfire = true;
    showAim(true);
}

void HandHeldGun::update() {
    const VirtualInput& input = engine().input();
    const float dt = static_cast<float>(time().deltaTime);

    // Needs a magazine that is not at its full size and at least one round in reserve.
    if (input.getButton(inputs::Reload) && currentammo != clipSize && ammo >= 1) reload();
    autoShoot();
    if (habits_.spreadsEveryFrame)
        if (raycastfire* firer = weaponfirer.get()) firer->inaccuracy = inaccuracy;

    // The targets are those earlier frames set.
    blendMainFieldOfView(recoilCamera.get(), nextField, normalFOV, dt);
    blendFieldOfView(weaponcamera.get(), weaponnextfield, dt);
    if (weaponselector* selector = inventory.get()) selector->currentammo = currentammo;

    const float step = speed * dt;
    // The order matters: pose() sets the rotation that blendRotation() uses and may set canfire to
    // true, and emptyMagazine() must be able to take canfire back before it is tested below.
    pose(step);
    blendRotation(gameObject(), wantedrotation, step);
    emptyMagazine();

    if (isreloading || !canfire) {
        showAim(true);
        return;
    }
    // The reticle hides while the sights are up.
    showAim(weaponnextfield != weaponaimFOV);
    if (fireInput(input)) {
        if (habits_.logsInputShots) Log::debug("Count Sniper");
        fire();
    }
}

void HandHeldGun::autoShoot() {
    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    const GameObject* from = muzzle.get();
    if (!world || !from) return;
    // The ray follows the gun model's forward direction, not the camera's, and has no range limit.
    // It refreshes hit even while automatic fire is switched off.
    const bool struck = world->raycast(from->position(), gameObject().forward(), std::numeric_limits<float>::infinity(),
                                       hit, kRaycastLayers);
    if (!struck || profile::get(prefs(), profile::AutoShoot) != 1 || hit.tag != weapons::kHitBoxTag.name) return;
    // A friend in the sights is no reason to fire.
    if (const GameObject* target = hit.gameObject.get(); !target || sideTagOf(*target) == kAllyTag) return;
    // Neither the pose nor the reticle hold it back; only the shot's own clip test does.
    if (currentammo != 0)
        fire();
    else
        reload();
}

void HandHeldGun::pose(float step) {
    GameObject& model = gameObject();
    const playercontroller* body = playercontrol.get();
    // Running takes precedence over aiming. It lowers canfire, which holds back shots from the
    // fire input, and leaves inaccuracy and recoil at their last values.
    if (body && body->running) {
        canfire = false;
        // The step is speed times frame time: a speed of 2 over 0.02 s moves the model by at most
        // 0.04 units.
        model.setLocalPosition(moveToward(model.localPosition(), runposition, step));
        wantedrotation = {runXrotation, runYrotation, 0.0f};
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
        return;
    }
    canfire = true;
    wantedrotation = Vec3(0.0f);
    // beginReloading() clears canaim, so a reload brings the gun back to its normal position even
    // with the aim input held.
    if (aimInput(engine().input()) && canaim) {
        inaccuracy = spreadAim;
        model.setLocalPosition(moveToward(model.localPosition(), aimposition, step));
        // shoot() passes this value to the camera, so aimed shots do not ask it for recoil.
        recoil = 0.0f;
        weaponnextfield = weaponaimFOV;
        nextField = aimFOV;
    } else {
        inaccuracy = spreadNormal;
        model.setLocalPosition(moveToward(model.localPosition(), normalposition, step));
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
        recoil = maxrecoil;
    }
}

void HandHeldGun::emptyMagazine() {
    if (currentammo > 0) return;
    if (ammo > 0) {
        // This can be reached on successive frames until the count rises above 0, so reload() has
        // to cope with being called while a reload is under way.
        reload();
        return;
    }
    // pose() raises canfire again each frame the player is not running, so it is lowered here
    // every time.
    canfire = false;
    canreload = false;
    AudioSource* source = mySoundSource.get();
    // The isPlaying() test lets the sound finish instead of restarting it on each frame the input
    // is held.
    if (fireInput(engine().input()) && source && !source->isPlaying()) playOnce(source, emptySound);
}

// Carries out one shot without testing the magazine; the caller must do that first, or the count
// falls below 0.
void HandHeldGun::shoot(bool atFireAnimSpeed) {
    Random& random = engine().random();
    kickBack(gameObject(), random);
    if (camerarotate* look = cameracontroller.get()) look->dorecoil(recoil);
    startRoutine(flashthemuzzle());
    if (raycastfire* firer = weaponfirer.get()) {
        // Set before fire(), so the firer works with this gun's muzzle.
        firer->currentmuzzle = muzzle;
        firer->fire();
    }
    playShot(fireSoundSource.get(), fireSound, random);
    if (atFireAnimSpeed && fireAnim && myanimation) myanimation->setSpeed(fireAnim->name, fireAnimSpeed);
    playClip(myanimation.get(), fireAnim);
    currentammo -= 1;
}

// Locks climbing, weapon switching and aiming until endReloading() releases them; a reload that
// skips that call leaves them locked.
void HandHeldGun::beginReloading() {
    if (playercontroller* body = playercontrol.get()) body->canclimb = false;
    if (weaponselector* selector = inventory.get()) selector->canswitch = false;
    // Keeps the count from before the reload, the figure reloadedRounds() takes as oldammo.
    oldammo = currentammo;
    isreloading = true;
    canaim = false;
}

void HandHeldGun::endReloading() {
    if (playercontroller* body = playercontrol.get()) body->canclimb = true;
    isreloading = false;
    canaim = true;
    if (weaponselector* selector = inventory.get()) selector->canswitch = true;
}

bool HandHeldGun::anyClipPlaying() const {
    const ClipPlayer* player = myanimation.get();
    return player && player->isPlaying();
}

Routine HandHeldGun::deactivateShell(double waitTime) {
    setActiveIfPresent(clipShell, false);
    co_await wait(waitTime);
    setActiveIfPresent(clipShell, true);
}

Routine HandHeldGun::flashthemuzzle() {
    return flashMuzzle(muzzle, muzzlesmoke);
}

void HandHeldGun::showAim(bool show) {
    if (weaponselector* selector = inventory.get()) selector->showAIM(show);
}

}  // namespace sl
