#include "platform/ai/AgentLegs.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace sl {
namespace {

// A body found this far from where the legs put it was moved by someone else.
constexpr float kTeleportDistance = 1.0f;

}  // namespace

bool AgentLegs::join(NavSurface& surface, const Vec3& position, const CrowdAgentDef& def) {
    leave();
    if (!surface.ready()) return false;
    agent_ = surface.addAgent(position, def);
    surface_ = agent_ >= 0 ? &surface : nullptr;
    return agent_ >= 0;
}

void AgentLegs::leave() {
    if (surface_ && agent_ >= 0 && NavSurface::Instance() == surface_) surface_->removeAgent(agent_);
    surface_ = nullptr;
    agent_ = -1;
    goal_.reset();
    placed_.reset();
}

bool AgentLegs::goTo(const Vec3& goal) {
    stuck_ = false;
    if (!joined() || !surface_->moveTo(agent_, goal)) {
        halt();
        return false;
    }
    goal_ = surface_->nearestPoint(goal).value_or(goal);
    bestDistance_ = glm::distance(position(), *goal_);
    lastProgress_ = now_;
    return true;
}

void AgentLegs::halt() {
    if (joined()) surface_->stop(agent_);
    goal_.reset();
}

void AgentLegs::setSpeed(float speed) {
    if (joined()) surface_->setMaxSpeed(agent_, speed);
}

void AgentLegs::warp(const Vec3& position) {
    if (!joined()) return;
    surface_->warp(agent_, position);
    if (goal_) surface_->moveTo(agent_, *goal_);
    lastProgress_ = now_;
    stuck_ = false;
}

void AgentLegs::follow(GameObject& body, double now) {
    now_ = now;
    if (!joined()) return;
    // Someone else put the body elsewhere (a respawn, a script): the crowd agent goes there too.
    if (placed_ && glm::distance(body.position(), *placed_) > kTeleportDistance) warp(body.position());
    body.setPosition(position());
    placed_ = body.position();
    if (!goal_ || stuck_) return;
    const float distance = glm::distance(position(), *goal_);
    // Nearer by a step is progress; a crossing of a ladder or drop is progress of its own kind.
    if (distance < bestDistance_ - progressStep || surface_->onLink(agent_)) {
        bestDistance_ = std::min(bestDistance_, distance);
        lastProgress_ = now;
    } else if (!arrived() && now - lastProgress_ >= stuckSeconds) {
        stuck_ = true;
    }
}

Vec3 AgentLegs::position() const {
    return joined() ? surface_->agentPosition(agent_) : Vec3(0.0f);
}

Vec3 AgentLegs::velocity() const {
    return joined() ? surface_->agentVelocity(agent_) : Vec3(0.0f);
}

bool AgentLegs::arrived() const {
    if (!goal_) return true;
    Vec3 offset = position() - *goal_;
    offset.y *= 0.25f;  // the mesh lies a little above or below the asked point
    return glm::length(offset) <= arriveDistance;
}

}  // namespace sl
