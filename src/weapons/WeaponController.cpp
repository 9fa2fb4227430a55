/*
 * Runs one gun from a Weapons record: its stances, shots, reloads, and stepping aside for a melee
 * or grenade part. awake copies the record and resolves its scene links, start sets the magazine
 * size and resting view, and update then turns input into targets in the record, towards which the
 * model and cameras are blended. A playing clip on the gun holds back both shots and reloads.
 * Reloads and retractions are routines that report to update through flags in the record, such as
 * isreloading and retract.
 */
#include "weapons/WeaponController.hpp"

#include <limits>

#include "flow/ProfileKeys.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/AgentSide.hpp"
#include "platform/anim/ClipPlayer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "player/camerarotate.hpp"
#include "player/playercontroller.hpp"
#include "weapons/GunRounds.hpp"
#include "weapons/GunSteps.hpp"
#include "weapons/WeaponNames.hpp"
#include "weapons/raycastfire.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

// Entry `side` of a paired list, or null when the list is short.
template <class Ref>
auto entry(const std::vector<SceneLink<Ref>>& list, int side) {
    // Sides are 0 and 1; a record with a single entry gives null for side 1.
    const auto i = static_cast<std::size_t>(side);
    return i < list.size() ? list[i].target.get() : nullptr;
}

// Like entry, but returns the reference itself, for routines that may use it after a wait, when a
// raw pointer could be stale.
template <class Ref>
Ref targetOf(const std::vector<SceneLink<Ref>>& list, int side) {
    const auto i = static_cast<std::size_t>(side);
    return i < list.size() ? list[i].target : Ref{};
}

template <class Ref>
void resolveOrReport(SceneLink<Ref>& link, const Engine& engine, const Weapons& w, const std::string& field) {
    if (!resolveLink(link, engine))
        Log::error("weapon record " + w.name + ": " + field + " \"" + link.path +
                   "\" names nothing in the scene that fits; the weapon does without it");
}

// Reports each entry by its index, so the second muzzle appears as "muzzle/1".
template <class Ref>
void resolveOrReport(std::vector<SceneLink<Ref>>& links, const Engine& engine, const Weapons& w,
                     const std::string& field) {
    for (std::size_t i = 0; i < links.size(); ++i)
        resolveOrReport(links[i], engine, w, field + "/" + std::to_string(i));
}

// Plays `clip` once on `source`, muted when sound effects are off; never unmuted here, so a source
// muted once stays so.
void playMutedWhenOff(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, const PrefStore& prefs) {
    if (!source) return;
    if (profile::get(prefs, profile::sfxvolume) == 0.0f) source->setMute(true);
    playOnce(source, clip);
}

}  // namespace

void WeaponController::describe(ClassBuilder<WeaponController>& c) {
    c.field("weapon", &WeaponController::weapon);
    c.field("isOutline", &WeaponController::isOutline);
    c.op("onstart", &WeaponController::onstart);
    c.op("Fire", &WeaponController::Fire);
    c.op("reload", &WeaponController::reload);
    c.op(messages::doRetract, &WeaponController::doRetract);
    c.op(messages::doNormal, &WeaponController::doNormal);
    c.op("pickAmmo", &WeaponController::pickAmmo);
    c.op("setMelee", &WeaponController::setMelee);
    c.op("setThrowGrenade", &WeaponController::setThrowGrenade);
}

void WeaponController::awake() {
    // Without a record the gun stays idle: the entry points below test weapon before using it.
    if (!weapon) {
        Log::error("WeaponController on " + gameObject().path() + " has no weapon record");
        return;
    }
    // The record holds the gun's live state too (rounds, reload, links): each gun runs its own
    // copy, so the shipped record stays as authored and a level played again starts afresh.
    weapon = std::make_shared<Weapons>(*weapon);
    // Has to follow the copy, or the links would be written into the shared record, and precede
    // the lookups below, which read the resolved targets.
    resolveLinks();
    Weapons& w = *weapon;
    w.weaponfirer = behaviourOn<raycastfire>(w.rayfirer.target);
    w.playercontrol = behaviourOn<playercontroller>(w.player.target);
    w.myanimation = gameObject().getComponent<ClipPlayer>();
    w.cameracontroller = behaviourOn<camerarotate>(w.recoilCamera.target);
}

void WeaponController::resolveLinks() {
    Weapons& w = *weapon;
    const Engine& e = engine();
    resolveOrReport(w.mySoundSource, e, w, "mySoundSource");
    resolveOrReport(w.fireSoundSource, e, w, "fireSoundSource");
    resolveOrReport(w.handshell, e, w, "handshell");
    resolveOrReport(w.shellPos, e, w, "shellPos");
    resolveOrReport(w.muzzle, e, w, "muzzle");
    resolveOrReport(w.muzzlesmoke, e, w, "muzzlesmoke");
    resolveOrReport(w.weaponcamera, e, w, "weaponcamera");
    resolveOrReport(w.recoilCamera, e, w, "recoilCamera");
    resolveOrReport(w.grenadethrower, e, w, "grenadethrower");
    resolveOrReport(w.meleeweapon, e, w, "meleeweapon");
    resolveOrReport(w.rayfirer, e, w, "rayfirer");
    resolveOrReport(w.player, e, w, "player");
    resolveOrReport(w.inventory, e, w, "inventory");
}

void WeaponController::start() {
    if (!weapon) return;
    Weapons& w = *weapon;
    // The authored magazine count is the magazine size.
    w.clipSize = w.currentammo;
    if (weaponselector* selector = weaponselector::Instance()) selector->CurrentClipSize(w.clipSize);
    profile::set(prefs(), profile::Totalammo, w.clipSize);
    // Both views start at rest, so the first update does not blend towards a value carried over in
    // the record.
    w.nextField = w.normalFOV;
    w.weaponnextfield = w.weaponnormalFOV;
    if (ClipPlayer* clips = w.myanimation.get()) clips->stop();
    onstart();
    // The auto-shoot ray has no length limit from here on, whatever distance the record held.
    w.autoShootDistance = std::numeric_limits<float>::infinity();
}

void WeaponController::onstart() {
    if (!weapon) return;
    Weapons& w = *weapon;
    for (AudioSource* source : {w.mySoundSource.target.get(), entry(w.fireSoundSource, 0), entry(w.fireSoundSource, 1)})
        if (source) source->stop();

    if (!w.weaponfirer) w.weaponfirer = behaviourOn<raycastfire>(w.rayfirer.target);
    // Configured on every draw, so a firer shared by several guns shoots with the figures of the
    // one drawn last.
    if (raycastfire* firer = w.weaponfirer.get())
        firer->configure({.range = w.range,
                          .force = w.force,
                          .damage = w.damage,
                          .projectilecount = w.projectilecount,
                          .inaccuracy = w.inaccuracy});
    // With no inventory link resolved, the selector on the player is used.
    if (!w.inventory.target) w.inventory.target = behaviourOn<weaponselector>(w.player.target);
    // Clips stop before the reload below, because reload refuses to start while one is playing.
    if (ClipPlayer* clips = w.myanimation.get()) clips->stop();

    // Put away in the middle of a reload: the reload starts over.
    if (w.isreloading) {
        // reload also refuses while this flag is set. The return then skips the ready clip, which
        // would take the place of the reload clip.
        w.isreloading = false;
        reload();
        return;
    }
    playMutedWhenOff(w.mySoundSource.target.get(), w.readySound, prefs());
    playClip(w.myanimation.get(), w.readyAnim);
    w.canaim = true;
    w.canfire = true;
}

void WeaponController::update() {
    if (!weapon) return;
    Weapons& w = *weapon;
    const VirtualInput& input = engine().input();
    const float dt = static_cast<float>(time().deltaTime);

    if (input.getButton(inputs::Reload) && w.currentammo != w.clipSize && w.ammo >= 1) reload();

    // Auto-shoot at a foe's hit box on the hit-box layer in front of the first muzzle.
    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    if (const GameObject* muzzle = entry(w.muzzle, 0); world && muzzle) {
        // The ray starts at the muzzle but follows the model's forward axis. struck is tested
        // along with hit because hit outlives the frame.
        const bool struck = world->raycast(muzzle->position(), gameObject().forward(), w.autoShootDistance, hit);
        const GameObject* target = hit.gameObject.get();
        // The setting must be exactly 1, and a target whose side tag is anything but kAllyTag
        // counts as a foe.
        if (struck && profile::get(prefs(), profile::AutoShoot) == 1 && hit.tag == weapons::kHitBoxTag.name && target &&
            target->layer() == weapons::kHitBoxLayer && sideTagOf(*target) != kAllyTag) {
            if (w.currentammo != 0)
                Fire();
            else
                reload();
        }
    }

    // pose chooses the spread and both field-of-view targets further down, so the firer and the
    // cameras take them up on the next frame.
    if (raycastfire* firer = w.weaponfirer.get()) firer->inaccuracy = w.inaccuracy;
    blendMainFieldOfView(w.recoilCamera.target.get(), w.nextField, w.normalFOV, dt);
    blendFieldOfView(w.weaponcamera.target.get(), w.weaponnextfield, dt);
    if (weaponselector* selector = w.inventory.target.get()) selector->currentammo = w.currentammo;

    const ClipPlayer* clips = w.myanimation.get();
    const bool clipPlaying = clips && clips->isPlaying();
    // Melee answers a held button, a grenade only a fresh press. canfire still holds what the
    // previous frame left, so it is false after a frame spent running or retracted.
    if (input.getButton(inputs::Melee) && !clipPlaying && w.canfire) setMelee();
    if (input.getButtonDown(inputs::Grenade) && !clipPlaying && w.canfire) setThrowGrenade();

    const float step = w.speed * dt;
    // Settles canfire for this frame, so it must come before the trigger test.
    pose(w, step);
    // A player's own trigger, as auto-shoot would fire: not while running, not on an empty
    // magazine (the empty click below answers it).
    const playercontroller* body = w.playercontrol.get();
    if (fireInput(input) && w.canfire && !(body && body->running) && w.currentammo > 0) Fire();
    blendRotation(gameObject(), w.wantedrotation, step);
    emptyMagazine(w);
}

// Picks one stance by priority: retracted, running, aiming, then rest. Each moves the model one
// step towards its place and sets the view targets that update blends to.
void WeaponController::pose(Weapons& w, float step) {
    GameObject& model = gameObject();
    const playercontroller* body = w.playercontrol.get();
    const bool running = body && body->running;
    // wantedrotation is not touched here, so the model goes on turning towards the angle of its
    // last stance.
    if (w.retract) {
        w.canaim = false;
        w.canfire = false;
        model.setLocalPosition(moveToward(model.localPosition(), w.retractPos, step));
        w.weaponnextfield = w.weaponnormalFOV;
        w.nextField = w.normalFOV;
        return;
    }
    if (running) {
        w.canfire = false;
        model.setLocalPosition(moveToward(model.localPosition(), w.runposition, step));
        w.wantedrotation = {w.runXrotation, w.runYrotation, 0.0f};
        w.nextField = w.normalFOV;
        w.weaponnextfield = w.weaponnormalFOV;
        return;
    }
    // Granted again on every frame that is neither retracted nor running, so clearing canfire
    // elsewhere lasts only until the next pose. canaim is not granted here, because a reload holds
    // it false across many frames.
    w.canfire = true;
    w.wantedrotation = Vec3(0.0f);
    // During a reload canaim is false, so a held aim button falls through to the rest stance and
    // its spread.
    if (aimInput(engine().input()) && w.canaim && !running) {
        w.inaccuracy = w.spreadAim;
        model.setLocalPosition(moveToward(model.localPosition(), w.aimposition, step));
        w.weaponnextfield = w.weaponaimFOV;
        w.nextField = w.aimFOV;
    } else {
        w.inaccuracy = w.spreadNormal;
        model.setLocalPosition(moveToward(model.localPosition(), w.normalposition, step));
        w.nextField = w.normalFOV;
        w.weaponnextfield = w.weaponnormalFOV;
    }
}

// Called at the end of each update, so an empty magazine with rounds in reserve keeps asking for a
// reload until one is accepted, for instance once the last shot's clip has ended.
void WeaponController::emptyMagazine(Weapons& w) {
    if (w.currentammo > 0) return;
    if (w.ammo > 0) {
        reload();
        return;
    }
    w.canfire = false;
    w.canreload = false;
    AudioSource* source = w.mySoundSource.target.get();
    // A source still playing is left to finish, so a held trigger repeats the click only after the
    // previous sound. On frames without a new click, canreload is restored.
    if (fireInput(engine().input()) && source && !source->isPlaying())
        playOnce(source, w.emptySound);
    else
        w.canreload = true;
}

// Does not check the magazine: update tests the count before calling, and other callers must do
// the same.
void WeaponController::Fire() {
    if (!weapon) return;
    Weapons& w = *weapon;
    ClipPlayer* clips = w.myanimation.get();
    // The shot clip sets the rate of fire.
    if (clips && clips->isPlaying()) return;
    // fireleft selects entry 1 of the paired lists, otherwise entry 0.
    const int side = w.fireleft ? 1 : 0;
    Random& random = engine().random();

    kickBack(gameObject(), random);
    if (camerarotate* look = w.cameracontroller.get()) look->dorecoil(w.recoil);
    startRoutine(flashMuzzle(targetOf(w.muzzle, side), targetOf(w.muzzlesmoke, side)));
    if (raycastfire* firer = w.weaponfirer.get()) {
        // Set before fire, so that the shot uses the muzzle of the side chosen for it.
        firer->currentmuzzle = targetOf(w.muzzle, side);
        firer->fire();
    }
    playShot(entry(w.fireSoundSource, side), w.fireSound, random);
    // A list too short for this side gives no clip, and then this shot leaves nothing for the rate
    // test above to wait on.
    const auto clip =
        static_cast<std::size_t>(side) < w.fireAnim.size() ? w.fireAnim[static_cast<std::size_t>(side)] : nullptr;
    if (clips && clip) clips->setSpeed(clip->name, w.fireAnimSpeed);
    playClip(clips, clip);
    w.currentammo -= 1;
    startRoutine(ejectCase(w.shell, targetOf(w.shellPos, side), w.shellejectdelay, gameObject().ref()));
    // Alternates the sides: a shot from 0 makes the next one 1, and the one after that 0 again.
    w.fireleft = side == 0;
    // Usually refused because the shot clip has just started; emptyMagazine then begins the reload
    // later. It takes effect here only when no clip is playing.
    if (w.currentammo <= 0) reload();
}

void WeaponController::reload() {
    if (!weapon) return;
    Weapons& w = *weapon;
    const ClipPlayer* clips = w.myanimation.get();
    if ((clips && clips->isPlaying()) || !w.canreload || w.isreloading) return;
    // The clip's length times the whole reload, so a longer clip means a slower one.
    startRoutine(setreload(weapon, lengthOf(w.reloadAnim)));
    playMutedWhenOff(w.mySoundSource.target.get(), w.reloadSound, prefs());
    playClip(w.myanimation.get(), w.reloadAnim);
}

// Takes the record by value, so the routine shares ownership of it across its waits. A 2 second
// clip loads the rounds after 1 second and frees the gun after 2.
Routine WeaponController::setreload(std::shared_ptr<Weapons> w, double waitTime) {
    if (playercontroller* body = w->playercontrol.get()) body->canclimb = false;
    if (weaponselector* selector = w->inventory.target.get()) selector->canswitch = false;
    const int oldammo = w->currentammo;
    w->isreloading = true;
    w->canaim = false;
    co_await wait(waitTime * 0.5);
    // Both counts change together at the midpoint: a reload cut off earlier leaves them as they
    // were, one cut off later has already loaded.
    const Rounds rounds = reloadedRounds(w->clipSize, oldammo, w->ammo);
    w->currentammo = rounds.loaded;
    w->ammo = rounds.reserve;
    co_await wait(waitTime * 0.5);
    w->isreloading = false;
    w->canaim = true;
    // This class gives back weapon switching and climbing nowhere else, so a new early exit from
    // the routine must restore both.
    if (weaponselector* selector = w->inventory.target.get()) selector->canswitch = true;
    if (playercontroller* body = w->playercontrol.get()) body->canclimb = true;
}

void WeaponController::setMelee() {
    if (!weapon) return;
    // One strike at a time.
    const GameObject* part = weapon->meleeweapon.target.get();
    // An active part means a strike is under way; retractedFor switches it off at the end.
    if (!part || part->activeInHierarchy()) return;
    startRoutine(retractedFor(weapon, weapon->meleeweapon.target, messages::melee));
}

void WeaponController::setThrowGrenade() {
    if (!weapon || !weapon->grenadethrower.target) return;
    startRoutine(retractedFor(weapon, weapon->grenadethrower.target, messages::throwstuff));
}

// Sets the gun aside while the part does its work. The retract flag makes pose lower the model
// each frame until the wait is over.
Routine WeaponController::retractedFor(std::shared_ptr<Weapons> w, ObjectRef part, Message<> message) {
    GameObject* shown = part.get();
    if (!shown) co_return;
    w->retract = true;
    w->canfire = false;
    // Shown before the message goes out, so that a handler such as MeleeStrike::melee starts its
    // routine and clip on an active object.
    shown->setActive(true);
    engine().broadcastMessage(*shown, message, Receiver::Optional);
    const ClipPlayer* clips = shown->getComponent<ClipPlayer>();
    // Only reads the length; playing the clip is left to the part. With a 0.8 second swing,
    // MeleeStrike hits at 0.4 and the gun returns at 0.8. Without a clip player the wait is 0.
    co_await wait(clips ? lengthOf(clips->defaultClip()) : 0.0);
    w->retract = false;
    w->canaim = true;
    w->canfire = true;
    // Goes through the reference again rather than shown, as the part may have been destroyed
    // during the wait.
    setActiveIfPresent(part, false);
}

// Leaves isreloading as it is, which is how onstart knows at the next draw that a reload was cut
// off.
void WeaponController::doRetract() {
    if (!weapon) return;
    playClip(weapon->myanimation.get(), weapon->hideAnim);
    weapon->nextField = weapon->normalFOV;
    weapon->weaponnextfield = weapon->weaponnormalFOV;
}

void WeaponController::pickAmmo(int inventoryAmmo) {
    // Replaces the reserve rather than adding to it, so the caller passes the new total; the
    // loaded magazine is unchanged.
    if (weapon) weapon->ammo = inventoryAmmo;
}

bool WeaponController::aiming() const {
    // Tests the target, not the camera's present view, so it turns true as soon as the aim stance
    // is chosen. Exact equality works because pose assigns this very value; the rest and aim
    // fields must differ for it to mean anything.
    return weapon && weapon->weaponnextfield == weapon->weaponaimFOV;
}

}  // namespace sl
