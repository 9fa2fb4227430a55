/*
 * Wraps a Detour crowd so that callers deal in ids and world positions. Positions coming in are
 * first snapped to the mesh through query_, and a failed snap leaves the crowd as it was. Ids are
 * the crowd's own slot numbers, checked by live() before use. Obstacles are crowd agents too, told
 * apart by obstacles_, which is what makes moveTo(), stop() and setMaxSpeed() pass them over.
 * Orders take effect as update() advances the crowd.
 */
#include "platform/ai/nav/NavCrowd.hpp"

#include <DetourCommon.h>

#include <algorithm>

namespace sl {
namespace {

// How far an agent looks for neighbours and for path shortcuts, in its radius.
constexpr float kNeighbourRange = 12.0f;
constexpr float kShortcutRange = 30.0f;
constexpr float kSeparationWeight = 2.0f;
// A middle-quality avoidance: enough samples to pass in corridors, few enough for two hundred.
constexpr unsigned char kAvoidanceDivisions = 5;
constexpr unsigned char kAvoidanceRings = 2;
constexpr unsigned char kAvoidanceDepth = 2;

// Ranges grow with the body: a radius of 0.5 looks 6 m for neighbours and 15 m for path shortcuts.
dtCrowdAgentParams agentParams(const CrowdAgentDef& def) {
    dtCrowdAgentParams p{};
    p.radius = def.radius;
    p.height = def.height;
    p.maxSpeed = def.maxSpeed;
    p.maxAcceleration = def.maxAcceleration;
    p.collisionQueryRange = def.radius * kNeighbourRange;
    p.pathOptimizationRange = def.radius * kShortcutRange;
    p.separationWeight = kSeparationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Avoidance set 0 and filter 0 are the ones the constructor configures, so these two indices
    // must stay in step with it.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// An obstacle neither moves nor steers: no speed, no avoidance, no path, and no neighbours of its
// own, so the crowd's collision pass, which pushes each agent off the neighbours it found, leaves
// it be. The agents still find it and steer round it.
dtCrowdAgentParams obstacleParams(float radius) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = 2.0f;
    return p;
}

}  // namespace

NavCrowd::NavCrowd(const dtNavMesh& mesh, const NavQuery& query, int maxAgents, float agentRadius)
    : query_(query), crowd_(dtAllocCrowd()), maxAgents_(std::max(maxAgents, 1)) {
    // The crowd's API takes a mutable mesh but only reads it.
    crowd_->init(maxAgents_, agentRadius, const_cast<dtNavMesh*>(&mesh));
    // The crowd plans with its own filter, so it takes the query's include flags; otherwise a
    // target could be snapped to a polygon that the crowd's paths may not enter.
    crowd_->getEditableFilter(0)->setIncludeFlags(query.filter().getIncludeFlags());
    // Works on a copy of the current set, so the values not changed here keep Detour's defaults.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = kAvoidanceDivisions;
    avoidance.adaptiveRings = kAvoidanceRings;
    avoidance.adaptiveDepth = kAvoidanceDepth;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

// Gives null for an id out of range or a slot not in use, which lets callers pass a stale id or
// the -1 of a failed add.
const dtCrowdAgent* NavCrowd::live(int agent) const {
    if (agent < 0 || agent >= maxAgents_) return nullptr;
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    return a && a->active ? a : nullptr;
}

dtCrowdAgent* NavCrowd::liveEditable(int agent) {
    return live(agent) ? crowd_->getEditableAgent(agent) : nullptr;
}

int NavCrowd::add(const Vec3& position, const CrowdAgentDef& def, const Vec3& extents) {
    const std::optional<MeshPoint> at = query_.nearest(position, extents);
    if (!at) return -1;
    const dtCrowdAgentParams params = agentParams(def);
    return crowd_->addAgent(dtPoint(at->position), &params);
}

void NavCrowd::remove(int agent) {
    if (!live(agent)) return;
    crowd_->removeAgent(agent);
    // Slots are used again, so an id left here would make a later agent in the same slot ignore
    // its orders.
    obstacles_.erase(agent);
}

bool NavCrowd::moveTo(int agent, const Vec3& target, const Vec3& extents) {
    if (!live(agent) || obstacles_.contains(agent)) return false;
    const std::optional<MeshPoint> at = query_.nearest(target, extents);
    // True means the request was accepted, not that a full path exists: the crowd plans it during
    // later updates.
    return at && crowd_->requestMoveTarget(agent, at->polygon, dtPoint(at->position));
}

void NavCrowd::stop(int agent) {
    dtCrowdAgent* a = liveEditable(agent);
    if (!a || obstacles_.contains(agent)) return;
    crowd_->resetMoveTarget(agent);
    // Dropping the target alone would let the agent glide on, as the crowd changes velocity no
    // faster than its acceleration allows. The actual, desired and adjusted velocities are all
    // cleared.
    dtVset(a->vel, 0.0f, 0.0f, 0.0f);
    dtVset(a->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(a->nvel, 0.0f, 0.0f, 0.0f);
}

void NavCrowd::setMaxSpeed(int agent, float speed) {
    const dtCrowdAgent* a = live(agent);
    if (!a || obstacles_.contains(agent)) return;
    // The crowd replaces the whole parameter set, so the current one is copied and one value
    // changed. A negative speed becomes zero.
    dtCrowdAgentParams params = a->params;
    params.maxSpeed = std::max(speed, 0.0f);
    crowd_->updateAgentParameters(agent, &params);
}

Vec3 NavCrowd::position(int agent) const {
    const dtCrowdAgent* a = live(agent);
    return a ? fromDt(a->npos) : Vec3(0.0f);
}

Vec3 NavCrowd::velocity(int agent) const {
    const dtCrowdAgent* a = live(agent);
    return a ? fromDt(a->vel) : Vec3(0.0f);
}

bool NavCrowd::onLink(int agent) const {
    const dtCrowdAgent* a = live(agent);
    return a && a->state == DT_CROWDAGENT_STATE_OFFMESH;
}

// Moves an agent by hand, which means resetting what the crowd derived from the old place: the
// corridor shrinks to the new polygon, the cached walls are dropped and the velocities cleared.
// The point must already be snapped to the mesh, since its polygon starts the corridor.
void NavCrowd::place(dtCrowdAgent& a, const MeshPoint& at) {
    a.corridor.reset(at.polygon, dtPoint(at.position));
    a.boundary.reset();
    dtVcopy(a.npos, dtPoint(at.position));
    dtVset(a.vel, 0.0f, 0.0f, 0.0f);
    dtVset(a.dvel, 0.0f, 0.0f, 0.0f);
    dtVset(a.nvel, 0.0f, 0.0f, 0.0f);
    a.state = DT_CROWDAGENT_STATE_WALKING;
}

void NavCrowd::warp(int agent, const Vec3& position, const Vec3& extents) {
    dtCrowdAgent* a = liveEditable(agent);
    if (!a || onLink(agent)) return;
    const std::optional<MeshPoint> at = query_.nearest(position, extents);
    if (!at) return;
    // An agent with no target, or whose last request failed, has nothing to resume after the move.
    const bool bound = a->targetState != DT_CROWDAGENT_TARGET_NONE && a->targetState != DT_CROWDAGENT_TARGET_FAILED;
    const dtPolyRef targetPolygon = a->targetRef;
    const Vec3 target = fromDt(a->targetPos);
    // Must come before the new request, which plans from the corridor's first polygon.
    place(*a, *at);
    // The old corridor led from the old place: plan afresh from the new one.
    if (bound && !obstacles_.contains(agent)) crowd_->requestMoveTarget(agent, targetPolygon, dtPoint(target));
}

int NavCrowd::addObstacle(const Vec3& position, float radius, const Vec3& extents) {
    const std::optional<MeshPoint> at = query_.nearest(position, extents);
    if (!at) return -1;
    const dtCrowdAgentParams params = obstacleParams(radius);
    const int id = crowd_->addAgent(dtPoint(at->position), &params);
    // A full crowd returns -1, which must not enter the set.
    if (id >= 0) obstacles_.insert(id);
    return id;
}

void NavCrowd::moveObstacle(int obstacle, const Vec3& position, const Vec3& extents) {
    dtCrowdAgent* a = liveEditable(obstacle);
    // Ordinary agents are refused here, since place() would wipe their path; warp() is the call
    // that restores it.
    if (!a || !obstacles_.contains(obstacle)) return;
    if (const std::optional<MeshPoint> at = query_.nearest(position, extents)) place(*a, *at);
}

void NavCrowd::update(float dt) {
    if (dt <= 0.0f) return;
    crowd_->update(dt, nullptr);
}

}  // namespace sl
