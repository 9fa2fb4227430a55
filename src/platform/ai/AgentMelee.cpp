/*
 * Runs a strike as a small timer machine: strike stores the target and starts the wind-up, update
 * counts it down and calls land, and the cool-down then blocks the next strike. The target is
 * checked only on landing, so one that has died, gone or stepped out of range by then takes
 * nothing, yet the cool-down is still spent.
 */
#include "platform/ai/AgentMelee.hpp"

#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHooks.hpp"
#include "platform/ai/AgentMessages.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"

namespace sl {
namespace {

void playIfPresent(const BehaviourRef<AudioSource>& sound, const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = sound.get(); source && clip) source->playOneShot(clip);
}

}  // namespace

void AgentMelee::describe(ClassBuilder<AgentMelee>& c) {
    c.field("damage", &AgentMelee::damage);
    c.field("playerDamageScale", &AgentMelee::playerDamageScale);
    c.field("range", &AgentMelee::range);
    c.field("windUp", &AgentMelee::windUp);
    c.field("cooldown", &AgentMelee::cooldown);
    c.field("sound", &AgentMelee::sound);
    c.field("swingClip", &AgentMelee::swingClip);
    c.field("hitClip", &AgentMelee::hitClip);
    c.field("noiseRadius", &AgentMelee::noiseRadius);
    c.runtime("windLeft", &AgentMelee::windLeft_);
    c.runtime("coolLeft", &AgentMelee::coolLeft_);
}

bool AgentMelee::strike(GameObject& target) {
    if (busy()) return false;
    target_ = target.ref();
    // A flag, not windLeft_ above zero, marks the wind-up, so a windUp of 0 still lands on the
    // next update.
    winding_ = true;
    windLeft_ = windUp;
    playIfPresent(sound, swingClip);
    return true;
}

bool AgentMelee::busy() const {
    return winding_ || coolLeft_ > 0.0f;
}

void AgentMelee::update() {
    const auto dt = static_cast<float>(time().deltaTime);
    // Counted before the landing below sets it, so a fresh cool-down loses nothing to the same
    // frame: 0.35 then 1.0 blocks strikes for about 1.35 seconds.
    if (coolLeft_ > 0.0f) coolLeft_ -= dt;
    if (!winding_) return;
    windLeft_ -= dt;
    if (windLeft_ > 0.0f) return;
    winding_ = false;
    coolLeft_ = cooldown;
    land();
}

void AgentMelee::land() {
    GameObject* target = target_.get();
    target_ = {};
    if (!target || !target->activeInHierarchy()) return;
    if (glm::distance(target->position(), gameObject().position()) > range) return;
    if (const AgentHealth* health = target->getComponent<AgentHealth>(); health && !health->alive()) return;

    const ObjectRef struck = target->ref();
    const float dealt = damageTo(*target, damage, playerDamageScale);
    AgentHooks::current().meleeHit(*target, dealt);
    // The hook may have destroyed the target, so the reference is looked up again before the
    // message goes out.
    if (GameObject* still = struck.get()) engine().sendMessage(*still, messages::Damage, dealt, Receiver::Optional);
    playIfPresent(sound, hitClip);
    NoiseBoard::report({.position = gameObject().position(),
                        .radius = noiseRadius,
                        .time = time().gameTime,
                        .source = gameObject().ref()});
}

}  // namespace sl
