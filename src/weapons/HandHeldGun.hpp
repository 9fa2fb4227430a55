#pragma once

#include <memory>

#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/ClipPlayer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/RayHit.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "weapons/WeaponNames.hpp"

namespace sl {

class camerarotate;
class playercontroller;
class raycastfire;
class weaponselector;

/// What the two hand-held guns share: the fields a designer sets on the weapon model, drawing,
/// the rest, aim and run poses with both cameras' fields of view, auto-shoot at a hit box in front
/// of the muzzle, the empty click and the muzzle flash. The shot, the reload and the put-away are
/// each gun's own.
class HandHeldGun : public Behaviour {
public:
    /// Draws the gun: stops its sounds and clips, configures the firer, then either restarts a
    /// reload that was cut off or plays the ready sound and clip and allows aiming and firing.
    void onstart();
    /// One shot, unless a clip is playing.
    virtual void fire() = 0;
    /// A reload, unless a clip is playing, reloading is not allowed or one is under way.
    virtual void reload() = 0;
    /// The gun is being put away.
    virtual void doRetract() = 0;
    /// The gun is being drawn.
    void doNormal() { onstart(); }
    /// Sets the reserve to `inventoryAmmo`.
    void pickAmmo(int inventoryAmmo) { ammo = inventoryAmmo; }
    /// Both audio sources get volume 1 when "sfxvolume" is exactly 1, else 0.
    void SoundAvailabilityCheck();

    /// True while the weapon camera's target is the aim field of view.
    bool aiming() const { return weaponnextfield == weaponaimFOV; }

    Vec3 normalposition{0.0f};
    Vec3 aimposition{0.0f};
    float aimFOV = 45.0f;
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    float speed = 1.0f;
    BehaviourRef<AudioSource> mySoundSource;
    BehaviourRef<AudioSource> fireSoundSource;
    std::shared_ptr<const AudioClip> emptySound;
    std::shared_ptr<const AudioClip> fireSound;
    std::shared_ptr<const AudioClip> readySound;
    std::shared_ptr<const AudioClip> reloadSound;
    int projectilecount = 1;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500.0f;
    float damage = 0.0f;
    float range = 100.0f;
    float recoil = 0.0f;
    float maxrecoil = 0.0f;
    std::shared_ptr<const AnimationClip> fireAnim;
    float fireAnimSpeed = 1.1f;
    std::shared_ptr<const AnimationClip> reloadAnim;
    std::shared_ptr<const AnimationClip> readyAnim;
    std::shared_ptr<const AnimationClip> hideAnim;
    std::shared_ptr<const ObjectTemplate> shell;
    ObjectRef shellPos;
    float shellejectdelay = 0.0f;
    int ammo = 200;
    int currentammo = 20;
    int clipSize = 20;
    ObjectRef muzzle;
    BehaviourRef<ParticleEmitter> muzzlesmoke;
    ObjectRef clipShell;
    BehaviourRef<Camera> weaponcamera;
    ObjectRef recoilCamera;
    float runXrotation = 20.0f;
    float runYrotation = 0.0f;
    Vec3 runposition{0.0f};
    ObjectRef rayfirer;
    ObjectRef player;

protected:
    /// How the two guns differ in the steps they share.
    struct Habits {
        bool showsReticleWhenDrawn;   ///< the reticle at the start of a draw
        bool readyAtFullVolume;       ///< the ready sound ignores the sound setting
        bool spreadsEveryFrame;       ///< the firer takes the spread every frame, not only when drawn
        bool logsInputShots;          ///< "Count Sniper" before each shot by input
        bool stopsClipsOnFirstFrame;  ///< all clips stopped before the first draw
    };
    explicit HandHeldGun(Habits habits) : habits_(habits) {}

    /// The fields and operations of the gun, for each class's `describe`, in declaration order:
    /// `spreadField` describes `inaccuracy` (each class shows it its own way) and `boltField` what
    /// comes after `readyAnim`.
    template <class T, class Spread, class Bolt>
    static void describeGun(ClassBuilder<T>& c, Spread spreadField, Bolt boltField);

    void awake() override;
    void start() override;
    void update() override;

    Routine deactivateShell(double waitTime);
    Routine flashthemuzzle();
    /// The shot both guns fire: kick, view kick, muzzle flash, rays, shot sound, shot clip (at
    /// `fireAnimSpeed` when `atFireAnimSpeed`, else as it is) and one round less.
    void shoot(bool atFireAnimSpeed);
    /// The steps of a reload that both guns take at its start and end.
    void beginReloading();
    void endReloading();
    bool anyClipPlaying() const;

    float inaccuracy = 0.02f;
    float nextField = 0.0f;
    float weaponnextfield = 0.0f;
    Vec3 wantedrotation{0.0f};
    bool canaim = true;
    bool canfire = true;
    bool canreload = true;
    bool isreloading = false;
    int oldammo = 0;
    BehaviourRef<raycastfire> weaponfirer;
    BehaviourRef<playercontroller> playercontrol;
    BehaviourRef<weaponselector> inventory;
    BehaviourRef<camerarotate> cameracontroller;
    BehaviourRef<ClipPlayer> myanimation;
    RayHit hit;

private:
    void autoShoot();
    void pose(float step);
    void emptyMagazine();
    void showAim(bool show);

    Habits habits_;
};

template <class T, class Spread, class Bolt>
void HandHeldGun::describeGun(ClassBuilder<T>& c, Spread spreadField, Bolt boltField) {
    using G = HandHeldGun;
    // Members of this base, seen as members of T.
    auto m = [](auto G::*member) {
        using M = std::remove_reference_t<decltype(std::declval<G&>().*member)>;
        return static_cast<M T::*>(member);
    };
    c.field("normalposition", m(&G::normalposition));
    c.field("aimposition", m(&G::aimposition));
    c.field("aimFOV", m(&G::aimFOV));
    c.field("normalFOV", m(&G::normalFOV));
    c.field("weaponnormalFOV", m(&G::weaponnormalFOV));
    c.field("weaponaimFOV", m(&G::weaponaimFOV));
    c.field("speed", m(&G::speed));
    c.field("mySoundSource", m(&G::mySoundSource));
    c.field("fireSoundSource", m(&G::fireSoundSource));
    c.field("emptySound", m(&G::emptySound));
    c.field("fireSound", m(&G::fireSound));
    c.field("readySound", m(&G::readySound));
    c.field("reloadSound", m(&G::reloadSound));
    c.field("projectilecount", m(&G::projectilecount));
    spreadField(m(&G::inaccuracy));
    c.field("spreadNormal", m(&G::spreadNormal));
    c.field("spreadAim", m(&G::spreadAim));
    c.field("force", m(&G::force));
    c.field("damage", m(&G::damage));
    c.field("range", m(&G::range));
    c.field("recoil", m(&G::recoil));
    c.field("maxrecoil", m(&G::maxrecoil));
    c.field("fireAnim", m(&G::fireAnim));
    c.field("fireAnimSpeed", m(&G::fireAnimSpeed));
    c.field("reloadAnim", m(&G::reloadAnim));
    c.field("readyAnim", m(&G::readyAnim));
    boltField();
    c.field("hideAnim", m(&G::hideAnim));
    c.field("shell", m(&G::shell));
    c.field("shellPos", m(&G::shellPos));
    c.field("shellejectdelay", m(&G::shellejectdelay));
    c.field("ammo", m(&G::ammo));
    c.field("currentammo", m(&G::currentammo));
    c.field("clipSize", m(&G::clipSize));
    c.field("muzzle", m(&G::muzzle));
    c.field("muzzlesmoke", m(&G::muzzlesmoke));
    c.field("clipShell", m(&G::clipShell));
    c.field("weaponcamera", m(&G::weaponcamera));
    c.field("recoilCamera", m(&G::recoilCamera));
    c.field("runXrotation", m(&G::runXrotation));
    c.field("runYrotation", m(&G::runYrotation));
    c.field("runposition", m(&G::runposition));
    c.runtime("nextField", m(&G::nextField));
    c.runtime("weaponnextfield", m(&G::weaponnextfield));
    c.runtime("wantedrotation", m(&G::wantedrotation));
    c.runtime("canaim", m(&G::canaim));
    c.runtime("canfire", m(&G::canfire));
    c.runtime("canreload", m(&G::canreload));
    c.runtime("isreloading", m(&G::isreloading));
    c.field("rayfirer", m(&G::rayfirer));
    c.field("player", m(&G::player));
    c.op("onstart", static_cast<void (T::*)()>(&G::onstart));
    c.op("fire", static_cast<void (T::*)()>(&G::fire));
    c.op("reload", static_cast<void (T::*)()>(&G::reload));
    c.op(messages::doRetract, static_cast<void (T::*)()>(&G::doRetract));
    c.op(messages::doNormal, static_cast<void (T::*)()>(&G::doNormal));
    c.op("pickAmmo", static_cast<void (T::*)(int)>(&G::pickAmmo));
    c.op("SoundAvailabilityCheck", static_cast<void (T::*)()>(&G::SoundAvailabilityCheck));
}

}  // namespace sl
