#pragma once

#include <string>
#include <vector>

#include "flow/GameMessages.hpp"
#include "platform/ai/HitBox.hpp"
#include "platform/anim/ClipPlayer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "player/camerarotate.hpp"
#include "player/playercontroller.hpp"
#include "support/GameSceneTest.hpp"
#include "support/TestFiles.hpp"
#include "weapons/WeaponController.hpp"
#include "weapons/genericShooter.hpp"
#include "weapons/raycastfire.hpp"
#include "weapons/sniper.hpp"
#include "weapons/weaponselector.hpp"

namespace sl::test {

/// The two kinds of gun a table of cases runs: hand-held or data-driven.
enum class GunKind { Generic, Controller };

/// A template of one empty object, for effects whose copies the tests only count.
class MarkerTemplate final : public ObjectTemplate {
public:
    explicit MarkerTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    GameObject& copyHeld(Engine& engine, GameObject* parent) const override {
        return engine.createHeldObject(name_, parent, engine.activeScene());
    }

private:
    std::string name_;
};

/// A hit box that notes the damage the firer hands it.
class RecordingHitBox final : public HitBox {
public:
    static constexpr std::string_view kClassName = "RecordingHitBox";
    void DamageByPlayer(float damage) override { taken.push_back(damage); }
    std::vector<float> taken;
};

/// Notes the "Damage" it receives by message, as an agent's health would.
class DamageRecorder final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "DamageRecorder";
    static void describe(ClassBuilder<DamageRecorder>& c) { c.op(messages::Damage, &DamageRecorder::Damage); }
    void Damage(float damage) { taken.push_back(damage); }
    std::vector<float> taken;
};

/// Notes the put-away and ready messages a weapon model hears.
class WeaponMessages final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "WeaponMessages";
    static void describe(ClassBuilder<WeaponMessages>& c) {
        c.op(messages::doRetract, &WeaponMessages::doRetract);
        c.op(messages::doNormal, &WeaponMessages::doNormal);
        c.op(messages::melee, &WeaponMessages::melee);
        c.op(messages::throwstuff, &WeaponMessages::throwstuff);
    }
    void doRetract() { heard.push_back("doRetract"); }
    void doNormal() { heard.push_back("doNormal"); }
    void melee() { heard.push_back("melee"); }
    void throwstuff() { heard.push_back("throwstuff"); }
    std::vector<std::string> heard;
};

// At 50 frames a second: the shot lasts 5 frames, the draw 5, the put-away 3, the bolt 10, the
// reload 20 (its middle, where the rounds change, at frame 10).
inline constexpr const char* kGunClips = R"({"clips": {
    "t_fire": {"length": 0.1, "tracks": []},
    "t_fire_left": {"length": 0.1, "tracks": []},
    "t_ready": {"length": 0.1, "tracks": []},
    "t_hide": {"length": 0.06, "tracks": []},
    "t_bolt": {"length": 0.2, "tracks": []},
    "t_reload": {"length": 0.4, "tracks": []},
    "t_strike": {"length": 0.3, "tracks": []}}})";

/// The player's rig built in code on the game's classes and content: a body with the inventory, a
/// camera with the pitch look, a firer and a weapon camera under it, and weapon models added by
/// the tests, each with a muzzle, smoke, sound sources and a case ejection point.
class WeaponRig : public GameSceneTest {
protected:
    WeaponRig() {
        registerClass<RecordingHitBox>(classes_);
        registerClass<DamageRecorder>(classes_);
        registerClass<WeaponMessages>(classes_);
        loadAnimationClips(writeTestFile(kGunClips, "clips.json"), "test clips", content_.assets());
        prefs_.setFloat("sfxvolume", 1.0f);

        player_ = &engine_.createObject("Player");
        player_->setActive(false);
        body_ = &engine_.addBehaviour<playercontroller>(*player_);
        selector_ = &engine_.addBehaviour<weaponselector>(*player_);
        camera_ = &engine_.createObject("MainCamera", player_);
        engine_.addBehaviour<Camera>(*camera_);
        engine_.addBehaviour<camerarotate>(*camera_);
        GameObject& firerObject = engine_.createObject("RayFirer", camera_);
        firer_ = &engine_.addBehaviour<raycastfire>(firerObject);
        firer_->lineprefab = content_.objectTemplate("tracer", engine_);
        GameObject& weaponCamera = engine_.createObject("WeaponCamera", camera_);
        weaponCamera_ = &engine_.addBehaviour<Camera>(weaponCamera);
    }

    /// A weapon model under the camera, inactive until the inventory shows it; `T` is the gun.
    template <class T>
    T& gun(const std::string& name) {
        GameObject& model = part(name, camera_);
        model.setActive(false);
        ClipPlayer& clips = engine_.addBehaviour<ClipPlayer>(model);
        setClips(clips);
        T& g = engine_.addBehaviour<T>(model);
        if constexpr (std::is_base_of_v<HandHeldGun, T>) {
            g.muzzle = part("Muzzle", &model).ref();
            g.muzzlesmoke = &engine_.addBehaviour<ParticleEmitter>(part("Smoke", &model));
            g.mySoundSource = &engine_.addBehaviour<AudioSource>(part("Audio", &model));
            g.fireSoundSource = &engine_.addBehaviour<AudioSource>(part("Shot", &model));
            g.shellPos = part("ShellPoint", &model).ref();
            g.clipShell = part("Magazine", &model).ref();
            g.weaponcamera = weaponCamera_;
            g.recoilCamera = camera_->ref();
            g.rayfirer = firer_->gameObject().ref();
            g.player = player_->ref();
            g.fireAnim = clip("t_fire");
            g.fireAnimSpeed = 1.0f;
            g.readyAnim = clip("t_ready");
            g.hideAnim = clip("t_hide");
            g.reloadAnim = clip("t_reload");
            g.damage = 10.0f;
            g.speed = 1.0f;
            g.muzzle->setActive(false);
        }
        selector_->Weapons.push_back(model.ref());
        return g;
    }

    /// A data-driven weapon with two muzzles and a record of the defaults, its links set as paths.
    WeaponController& controlled(const std::string& name) {
        auto record = std::make_shared<Weapons>();
        record->name = name;
        const std::string at = "Player/MainCamera/" + name + "/";
        record->mySoundSource.path = at + "Audio";
        record->fireSoundSource = {{at + "ShotL", {}}, {at + "ShotR", {}}};
        record->muzzle = {{at + "MuzzleL", {}}, {at + "MuzzleR", {}}};
        record->muzzlesmoke = {{at + "SmokeL", {}}, {at + "SmokeR", {}}};
        record->shellPos = {{at + "ShellL", {}}, {at + "ShellR", {}}};
        record->weaponcamera.path = "Player/MainCamera/WeaponCamera";
        record->recoilCamera.path = "Player/MainCamera";
        record->rayfirer.path = "Player/MainCamera/RayFirer";
        record->player.path = "Player";
        record->fireAnim = {clip("t_fire"), clip("t_fire_left")};
        record->fireAnimSpeed = 1.0f;
        record->readyAnim = clip("t_ready");
        record->hideAnim = clip("t_hide");
        record->reloadAnim = clip("t_reload");
        record->damage = 10.0f;

        GameObject& model = part(name, camera_);
        model.setActive(false);
        setClips(engine_.addBehaviour<ClipPlayer>(model));
        for (const char* child : {"MuzzleL", "MuzzleR", "ShellL", "ShellR"})
            part(child, &model).setActive(std::string(child).starts_with("Shell"));
        for (const char* child : {"SmokeL", "SmokeR"})
            engine_.addBehaviour<ParticleEmitter>(part(child, &model));
        for (const char* child : {"Audio", "ShotL", "ShotR"})
            engine_.addBehaviour<AudioSource>(part(child, &model));
        WeaponController& controller = engine_.addBehaviour<WeaponController>(model);
        controller.weapon = record;
        selector_->Weapons.push_back(model.ref());
        return controller;
    }

    /// Wakes the rig; the inventory's first frame shows the equipped weapon 0.1 s later.
    void begin() {
        player_->setActive(true);
        physics_.world().syncTransforms();
    }
    /// Wakes the rig and runs until the equipped weapon is drawn and ready to fire.
    void drawn() {
        begin();
        frames(12);
    }

    /// A box collider `distance` ahead of the camera, square to it.
    GameObject& wall(float distance, const std::string& name = "Wall", const std::string& tag = "Untagged",
                     int layer = 0) {
        GameObject& o = engine_.createObject(name);
        o.setTag(tag);
        o.setLayer(layer);
        o.setPosition({0.0f, 0.0f, distance});
        engine_.addBehaviour<BoxCollider>(o).setSize({20.0f, 20.0f, 0.2f});
        physics_.world().syncTransforms();
        return o;
    }

    std::shared_ptr<const AnimationClip> clip(const std::string& name) {
        return content_.assets().find<const AnimationClip>(name);
    }
    GameObject& part(const std::string& name, GameObject* parent) { return engine_.createObject(name, parent); }
    VirtualInput& input() { return engine_.input(); }

    GameObject* player_ = nullptr;
    GameObject* camera_ = nullptr;
    playercontroller* body_ = nullptr;
    weaponselector* selector_ = nullptr;
    raycastfire* firer_ = nullptr;
    Camera* weaponCamera_ = nullptr;

private:
    void setClips(ClipPlayer& clips) {
        const ClassInfo& info = clips.classInfo();
        PlainReader reader("test", classes_, &content_.assets());
        info.field("clips")->read(clips, Json{"t_fire", "t_fire_left", "t_ready", "t_hide", "t_bolt", "t_reload"},
                                  reader);
    }
};

}  // namespace sl::test
