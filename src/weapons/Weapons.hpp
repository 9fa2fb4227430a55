#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/RecordFields.hpp"
#include "platform/data/SceneLink.hpp"
#include "weapons/WeaponType.hpp"

namespace sl {

class AudioSource;
class Camera;
class ClipPlayer;
class ContentLibrary;
class ParticleEmitter;
class camerarotate;
class playercontroller;
class raycastfire;
class weaponselector;

/// One weapon of the data-driven weapon controller: its poses, fields of view, sounds, clips,
/// ballistics, rounds and the links to the parts it drives, and the live state the controller
/// writes into it while it runs. Shared: every holder of a record sees that live state. Links to
/// scene objects are paths from the scene root, resolved when the controller is created.
struct Weapons {
    static void describe(RecordFields<Weapons>& r);

    std::string name;  ///< the record's own name in the weapon list

    std::string WeaponName;
    WeaponType weaponType = WeaponType::Pistol;
    Vec3 normalposition{0.0f};
    Vec3 aimposition{0.0f};
    Vec3 retractPos{0.0f};
    float aimFOV = 45.0f;
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    float speed = 1.0f;
    SceneLink<BehaviourRef<AudioSource>> mySoundSource;
    std::vector<SceneLink<BehaviourRef<AudioSource>>> fireSoundSource;
    SceneLink<ObjectRef> handshell;
    std::shared_ptr<const AudioClip> emptySound;
    std::shared_ptr<const AudioClip> fireSound;
    std::shared_ptr<const AudioClip> readySound;
    std::shared_ptr<const AudioClip> reloadSound;
    std::shared_ptr<const AudioClip> pumpSound;
    std::shared_ptr<const AudioClip> reloadonceSound;
    std::shared_ptr<const AudioClip> reloadlastSound;
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500.0f;
    float damage = 50.0f;
    float range = 100.0f;
    float smoothdamping = 2.0f;
    float recoil = 0.0f;
    float maxrecoil = 0.0f;
    float fireAnimSpeed = 1.1f;
    std::vector<std::shared_ptr<const AnimationClip>> fireAnim;
    std::shared_ptr<const AnimationClip> reloadAnim;
    std::shared_ptr<const AnimationClip> reloadonceAnim;
    std::shared_ptr<const AnimationClip> reloadlastAnim;
    std::shared_ptr<const AnimationClip> readyAnim;
    std::shared_ptr<const AnimationClip> pumpAnim;
    std::shared_ptr<const AnimationClip> hideAnim;
    std::shared_ptr<const ObjectTemplate> shell;
    std::vector<SceneLink<ObjectRef>> shellPos;
    float shellejectdelay = 0.0f;
    int ammo = 200;
    int currentammo = 20;
    int clipSize = 20;
    std::vector<SceneLink<ObjectRef>> muzzle;
    std::vector<SceneLink<BehaviourRef<ParticleEmitter>>> muzzlesmoke;
    SceneLink<BehaviourRef<Camera>> weaponcamera;
    SceneLink<ObjectRef> recoilCamera;
    float runXrotation = 20.0f;
    float runYrotation = 0.0f;
    Vec3 runposition{0.0f};
    float nextField = 0.0f;
    float weaponnextfield = 0.0f;
    Vec3 wantedrotation{0.0f};
    bool canaim = true;
    bool canfire = true;
    bool canreload = true;
    bool retract = false;
    bool isreloading = false;
    SceneLink<ObjectRef> grenadethrower;
    SceneLink<ObjectRef> meleeweapon;
    SceneLink<ObjectRef> rayfirer;
    SceneLink<ObjectRef> player;
    bool fireleft = false;
    BehaviourRef<raycastfire> weaponfirer;
    BehaviourRef<playercontroller> playercontrol;
    SceneLink<BehaviourRef<weaponselector>> inventory;
    BehaviourRef<camerarotate> cameracontroller;
    BehaviourRef<ClipPlayer> myanimation;
    float autoShootDistance = 0.0f;
};

template <>
struct AssetKind<Weapons> {
    static constexpr const char* name = "weapon record";
    static const std::string& nameOf(const Weapons& w) { return w.name; }
};

/// Reads weapons/weapons.json of `content` ({"weapons": {name: {field: value}}}) into its library
/// of weapon records, which controllers share and change. A missing file adds nothing; a faulty
/// one throws `ContentError` naming the file and the JSON path.
void loadWeapons(ContentLibrary& content);

}  // namespace sl
