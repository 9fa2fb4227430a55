/*
 * Scales the damage reaching one body part and hands it to the linked AgentHealth, and finds the
 * tag for a struck object's side. Both damage entries meet in Damage, so the multiplier applies
 * once per hit.
 */
#include "platform/ai/AgentHitBox.hpp"

#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHooks.hpp"
#include "platform/ai/AgentMessages.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace sl {

void AgentHitBox::describe(ClassBuilder<AgentHitBox>& c) {
    c.field("health", &AgentHitBox::health);
    c.field("damageMultiplyer", &AgentHitBox::damageMultiplyer);
    c.field("HeadHitBox", &AgentHitBox::HeadHitBox);
    c.op(messages::Damage, &AgentHitBox::Damage);
}

void AgentHitBox::awake() {
    AgentHooks::current().hitBoxCreated(*this);
}

void AgentHitBox::DamageByPlayer(float damage) {
    Damage(damage);
    if (HeadHitBox) Log::info("HeadShot!");
}

void AgentHitBox::Damage(float damage) {
    // An unlinked box drops the damage; with a multiplier of 2.5, a hit of 10 costs the agent 25.
    if (AgentHealth* agent = health.get()) agent->applyDamage(damage * damageMultiplyer);
}

const std::string& sideTagOf(const GameObject& struck) {
    const AgentHitBox* box = struck.getComponent<AgentHitBox>();
    const AgentHealth* agent = box ? box->agent() : nullptr;
    return agent ? agent->gameObject().tag() : struck.tag();
}

}  // namespace sl
