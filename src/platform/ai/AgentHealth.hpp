#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/OperationCall.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// An agent's health, on the agent's root object: takes damage (also as the "Damage" message),
/// remembers who hurt it and how much lately, and runs the death once when it runs out: the body
/// goes limp, the death hooks and the death event run, the parts that aim, animate and shoot stop,
/// the health display hides and the body is removed `bodySeconds` later.
class AgentHealth final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AgentHealth";
    static void describe(ClassBuilder<AgentHealth>& c);

    /// Takes `damage` hit points from `attacker` (null when unknown); at 0 the agent dies, once.
    /// Nothing once dead or disabled.
    void applyDamage(float damage, GameObject* attacker = nullptr);
    /// The "Damage" message's receiver: `applyDamage` with no known attacker.
    void Damage(float damage);

    bool alive() const { return health > 0.0f && enabled(); }
    /// Damage taken in the last `seconds` of game time.
    float recentDamage(double seconds) const;
    /// Who hurt the agent last, when known.
    ObjectRef lastAttacker() const { return lastAttacker_; }
    /// Game time of the last damage, or a negative value before any.
    double lastHurtTime() const { return lastHurtTime_; }

    float health = 100.0f;
    float maxHealth = 100.0f;
    /// Raised once at death, after the ragdoll and before the kill is counted.
    std::vector<OperationCall> deathEvent;
    /// Hidden at death (the bar over the head).
    ObjectRef healthDisplay;
    /// Seconds of game time the body lies before it is removed.
    float bodySeconds = 6.0f;

private:
    void die();

    struct Hurt {
        double time;
        float damage;
    };
    std::vector<Hurt> recent_;
    ObjectRef lastAttacker_;
    double lastHurtTime_ = -1.0;
};

}  // namespace sl
