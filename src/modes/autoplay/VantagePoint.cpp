#include "modes/autoplay/VantagePoint.hpp"

#include "platform/ai/AgentSenses.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// The player's eye stands this high above the surface point it would stand on.
constexpr float kEyeHeight = 1.6f;
// A spot is reached this near, in metres.
constexpr float kReached = 0.8f;

}  // namespace

void VantagePoint::reset() {
    target_ = {};
    spot_.reset();
}

std::optional<Vec3> VantagePoint::spot(Engine& engine, NavSurface* surface, const GameObject& player,
                                       const Target& target, double now) {
    if (target.visible || target.agent != target_) {
        reset();
        target_ = target.agent;
        unseenSince_ = now;
        return std::nullopt;
    }
    if (!surface || now - unseenSince_ < tuning_.vantageAfterSeconds) return std::nullopt;
    // Standing on the spot without sight of the target: the spot was no good, look again.
    if (spot_ && glm::length(*spot_ - player.position()) <= kReached) spot_.reset();
    if (!spot_ && now >= nextSearch_) {
        spot_ = search(engine, *surface, player, target);
        nextSearch_ = now + tuning_.vantageRetrySeconds;
    }
    return spot_;
}

std::optional<Vec3> VantagePoint::search(Engine& engine, NavSurface& surface, const GameObject& player,
                                         const Target& target) const {
    const PhysicsWorld* world = engine.service<PhysicsWorld>();
    const GameObject* agent = target.agent.get();
    if (!world || !agent) return std::nullopt;
    const Vec3 feet = player.position();
    std::optional<Vec3> best;
    for (int i = 0; i < tuning_.vantageSamples; ++i) {
        const std::optional<Vec3> point = surface.randomPointNear(feet, tuning_.vantageRange);
        if (!point || (best && glm::length(*point - feet) >= glm::length(*best - feet))) continue;
        if (AgentSenses::clearLine(player, *point + kUp * kEyeHeight, target.aimPoint, agent, world)) best = point;
    }
    return best;
}

}  // namespace sl
