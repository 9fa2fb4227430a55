#pragma once

#include <memory>
#include <vector>

#include "platform/ai/WalkingMind.hpp"

namespace sl {

class AgentMelee;
class AudioClip;

/// What a zombie is doing.
enum class ZombieState { Wander, Shamble, Rush };

template <>
struct EnumNames<ZombieState> {
    static constexpr std::array names{"Wander", "Shamble", "Rush"};
};

/// The mind of a zombie, on the agent's root: no gun. It wanders near its post until it senses a
/// foe (sees it, hears it, or is hurt by it), then shambles towards the nearest; once close, or
/// hurt, it rushes; within reach it strikes. Now and then it groans.
class Zombie final : public WalkingMind {
public:
    static constexpr std::string_view kClassName = "Zombie";
    static void describe(ClassBuilder<Zombie>& c);

    ZombieState state() const { return state_; }
    GameObject* target() const { return target_.get(); }

    BehaviourRef<AgentMelee> melee;
    /// Groans, played on the voice one at a time.
    std::vector<std::shared_ptr<const AudioClip>> groans;
    float minGroanSeconds = 4.0f;
    float maxGroanSeconds = 10.0f;

    float wanderSpeed = 0.6f;
    float shambleSpeed = 1.2f;
    float rushSpeed = 4.8f;
    float wanderRadius = 5.0f;
    /// Nearer its target than this, it rushes.
    float rushDistance = 7.0f;
    /// Seconds it rushes after a hurt.
    float hurtRushSeconds = 3.0f;

protected:
    void awake() override;
    void decide() override;
    void frame(float dt) override;
    void applyDifficulty(const AgentDifficulty& table) override;
    void letGo() override;
    float topSpeed() const override { return rushSpeed; }

private:
    void wander();
    void chase(const Vec3& where);
    void groan();

    float baseMeleeDamage_ = 0.0f;
    ZombieState state_ = ZombieState::Wander;
    ObjectRef target_;
    Vec3 goal_{0.0f};
    double nextGroan_ = -1.0;  ///< negative until the first groan is timed
    double attackingUntil_ = 0.0;
};

}  // namespace sl
