/*
 * Turns damage into lost health, a short history of hurts and, at zero, one death sequence. Damage
 * sent directly or as a message ends up in applyDamage, which updates the history and clamps
 * health before die runs inside the same call. With health still at 0, alive() is false, so damage
 * that a death hook or the death event sends back is ignored rather than starting a second death.
 */
#include "platform/ai/AgentHealth.hpp"

#include <algorithm>
#include <functional>

#include "platform/ai/AgentGun.hpp"
#include "platform/ai/AgentHooks.hpp"
#include "platform/ai/AgentMessages.hpp"
#include "platform/ai/AgentMind.hpp"
#include "platform/ai/Ragdoll.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"

namespace sl {
namespace {

// Damage older than this is forgotten; no question about recent damage looks further back.
constexpr double kRememberSeconds = 10.0;

// Calls `f` on every behaviour of type T on `object` and its descendants.
template <class T>
void forEachInTree(GameObject& object, const std::function<void(T&)>& f) {
    for (const auto& b : object.behaviours())
        if (auto* t = dynamic_cast<T*>(b.get())) f(*t);
    for (GameObject* child : object.children())
        forEachInTree(*child, f);
}

Routine removeAfter(Engine& engine, GameObject& body, double seconds) {
    co_await wait(seconds);
    engine.destroy(body);
}

}  // namespace

void AgentHealth::describe(ClassBuilder<AgentHealth>& c) {
    c.field("health", &AgentHealth::health);
    c.field("maxHealth", &AgentHealth::maxHealth);
    c.field("deathEvent", &AgentHealth::deathEvent);
    c.field("healthDisplay", &AgentHealth::healthDisplay);
    c.field("bodySeconds", &AgentHealth::bodySeconds);
    c.runtime("lastAttacker", &AgentHealth::lastAttacker_);
    c.op(messages::Damage, &AgentHealth::Damage);
}

void AgentHealth::applyDamage(float damage, GameObject* attacker) {
    if (!alive()) return;
    const double now = time().gameTime;
    // Old entries are dropped only when new damage comes, which keeps the list from growing
    // through a long fight.
    std::erase_if(recent_, [now](const Hurt& h) { return h.time < now - kRememberSeconds; });
    // The full hit is recorded, not the health lost: 80 damage at health 30 adds 80 to the history
    // though health only falls to 0.
    recent_.push_back({now, damage});
    lastHurtTime_ = now;
    // An unknown attacker leaves the last known one in place.
    if (attacker) lastAttacker_ = attacker->ref();
    health = std::max(health - damage, 0.0f);
    if (health <= 0.0f) die();
}

void AgentHealth::Damage(float damage) {
    applyDamage(damage);
}

float AgentHealth::recentDamage(double seconds) const {
    const double from = time().gameTime - seconds;
    float total = 0.0f;
    for (const Hurt& h : recent_)
        if (h.time >= from) total += h.damage;
    return total;
}

void AgentHealth::die() {
    GameObject& agent = gameObject();
    AgentHooks& hooks = AgentHooks::current();
    if (Ragdoll* ragdoll = agent.getComponent<Ragdoll>()) ragdoll->goLimp();
    hooks.agentDying(agent);
    for (const OperationCall& call : deathEvent)
        call.invoke(engine());
    hooks.agentKilled(agent);

    // The body is the ragdoll's now: nothing may pose it, aim it or fire it any more.
    forEachInTree<Animator>(agent, [](Animator& a) { a.setEnabled(false); });
    // Releasing the trigger also clears the gun's held state, so enabling it again would not by
    // itself resume fire.
    forEachInTree<AgentGun>(agent, [](AgentGun& g) {
        g.trigger(false);
        g.setEnabled(false);
    });
    AgentMind* mind = agent.getComponent<AgentMind>();
    if (mind) mind->setEnabled(false);
    setEnabled(false);

    if (mind) mind->stopForDeath();
    setActiveIfPresent(healthDisplay, false);
    startRoutine(removeAfter(engine(), agent, bodySeconds));
}

}  // namespace sl
