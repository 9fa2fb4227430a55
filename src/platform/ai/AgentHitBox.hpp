#pragma once

#include <string>

#include "platform/ai/HitBox.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class AgentHealth;

/// A struck part of an agent (head, torso, a limb), on a collider tagged "HitBox" on the hit-box
/// layer: damage that reaches it, by the player's ray or the "Damage" message, is multiplied by
/// `damageMultiplyer` and applied to the agent's health.
class AgentHitBox final : public HitBox {
public:
    static constexpr std::string_view kClassName = "AgentHitBox";
    static void describe(ClassBuilder<AgentHitBox>& c);

    void DamageByPlayer(float damage) override;
    /// The "Damage" message's receiver: the multiplied damage, without the head-shot line.
    void Damage(float damage);
    /// The agent this part belongs to, or null when it is not linked.
    AgentHealth* agent() const { return health.get(); }

    BehaviourRef<AgentHealth> health;
    float damageMultiplyer = 1.0f;
    bool HeadHitBox = false;

protected:
    void awake() override;
};

/// The tag that says whose side `struck` is on: a hit box stands for its agent (whose own parts are
/// tagged "HitBox" for the guns' sake), anything else for itself.
const std::string& sideTagOf(const GameObject& struck);

}  // namespace sl
