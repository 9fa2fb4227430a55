#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class ObjectTemplate;

/// An agent's gun: while the trigger is held it fires a bullet from `muzzle` every `fireInterval`
/// towards the aim point, off by the aim error; it counts rounds, reloads by itself when empty,
/// flashes, sounds and makes a noise others hear.
class AgentGun final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AgentGun";
    static void describe(ClassBuilder<AgentGun>& c);

    /// Where the next shots go and how far off (radians of cone half-angle) they may stray.
    void aim(const Vec3& point, float errorRadians);
    /// Holds or releases the trigger.
    void trigger(bool held);
    /// Starts a reload unless one runs or the magazine is full.
    void reload();
    bool reloading() const { return reloadLeft_ > 0.0f; }
    int rounds() const { return rounds_; }
    /// Shots fired since the trigger was last pressed.
    int burstCount() const { return burst_; }

    std::shared_ptr<const ObjectTemplate> bullet;
    ObjectRef muzzle;
    /// The damage each bullet carries (the difficulty scales it).
    float damage = 10.0f;
    /// The share of `damage` its bullets deal to the player.
    float playerDamageScale = 1.0f;
    float fireInterval = 0.12f;
    int magazine = 30;
    float reloadSeconds = 2.2f;
    /// The tag bullets spare.
    std::string friendlyTag;
    ObjectRef flash;
    /// Game seconds the flash shows after each shot.
    float flashSeconds = 0.05f;
    BehaviourRef<AudioSource> sound;
    std::shared_ptr<const class AudioClip> shotClip;
    std::shared_ptr<const class AudioClip> reloadClip;
    /// How far the shots are heard.
    float noiseRadius = 40.0f;

protected:
    void awake() override;
    void update() override;

private:
    void fireOne();

    Vec3 aimPoint_{0.0f};
    float aimError_ = 0.0f;
    bool held_ = false;
    float cooldown_ = 0.0f;
    float reloadLeft_ = 0.0f;
    int rounds_ = 0;
    int burst_ = 0;
    float flashLeft_ = 0.0f;
};

}  // namespace sl
