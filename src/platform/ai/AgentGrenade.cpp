#include "platform/ai/AgentGrenade.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ai/AgentHooks.hpp"
#include "platform/ai/AgentMessages.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BlastReach.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// Throws shorter than this go straight up and down: there is no way to aim them along the ground.
constexpr float kShortestThrow = 1e-3f;
// Targets far above the thrower cannot be reached at 45 degrees; the throw then aims as if the
// rise were this share of the distance, landing short rather than flying off.
constexpr float kSteepestRise = 0.9f;

}  // namespace

void AgentGrenade::describe(ClassBuilder<AgentGrenade>& c) {
    c.field("fuse", &AgentGrenade::fuse);
    c.field("radius", &AgentGrenade::radius);
    c.field("damage", &AgentGrenade::damage);
    c.field("scaleByDistance", &AgentGrenade::scaleByDistance);
    c.field("force", &AgentGrenade::force);
    c.field("mask", &AgentGrenade::mask);
    c.field("effect", &AgentGrenade::effect);
    c.field("noiseRadius", &AgentGrenade::noiseRadius);
    c.runtime("thrower", &AgentGrenade::thrower);
    c.runtime("burning", &AgentGrenade::burning_);
}

Vec3 AgentGrenade::throwVelocity(const Vec3& from, const Vec3& to, float gravity) {
    const Vec3 flat(to.x - from.x, 0.0f, to.z - from.z);
    const float distance = glm::length(flat);
    const float g = std::abs(gravity);
    if (distance < kShortestThrow) return {0.0f, std::sqrt(2.0f * g * std::max(to.y - from.y, 0.0f)), 0.0f};
    // At 45 degrees the speed along the ground and upwards is one v: rise = d - g d^2 / (2 v^2).
    const float rise = std::min(to.y - from.y, kSteepestRise * distance);
    const float v = distance * std::sqrt(g / (2.0f * (distance - rise)));
    return flat / distance * v + kUp * v;
}

void AgentGrenade::update() {
    burning_ += static_cast<float>(time().deltaTime);
    if (burning_ >= fuse) explode();
}

void AgentGrenade::explode() {
    GameObject& self = gameObject();
    const Vec3 centre = self.position();
    // Out of the world first, so the blast neither sees nor pushes the grenade's own body.
    self.setActive(false);
    engine().destroy(self);
    if (effect) engine().instantiate(*effect, {.position = centre});
    NoiseBoard::report({.position = centre, .radius = noiseRadius, .time = time().gameTime, .source = thrower});

    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    if (!world) return;
    // Handles, not the colliders: a hook or a "Damage" receiver may remove what it hurts.
    std::vector<ObjectRef> caught;
    std::vector<float> shares;
    for (const BlastCatch& c : caughtInBlast(*world, centre, radius, mask)) {
        pushAway(*c.collider, centre, force * blastShare(c.distance, radius));
        caught.push_back(c.collider->gameObject().ref());
        shares.push_back(scaleByDistance ? blastShare(c.distance, radius) : 1.0f);
    }
    AgentHooks& hooks = AgentHooks::current();
    for (std::size_t i = 0; i < caught.size(); ++i) {
        if (GameObject* object = caught[i].get()) hooks.explosionCaught(*object, damage);
        if (GameObject* object = caught[i].get())
            engine().sendMessageUpwards(*object, messages::Damage, damage * shares[i], Receiver::Optional);
    }
}

}  // namespace sl
