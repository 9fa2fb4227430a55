#pragma once

#include <unordered_set>

#include "platform/ai/nav/NavQuery.hpp"
#include "platform/ai/nav/NavTypes.hpp"

namespace sl {

/// The agents that walk the mesh together, steering round each other and round obstacles, and
/// crossing the mesh's off-mesh links by themselves. Agents and obstacles share one id space
/// (the crowd's slots); an id that names no live agent is ignored by every call.
class NavCrowd {
public:
    /// A crowd of up to `maxAgents` on `mesh`, placed through `query`; both must outlive this.
    /// `agentRadius` is the usual agent's radius, which sizes the crowd's neighbour searches.
    NavCrowd(const dtNavMesh& mesh, const NavQuery& query, int maxAgents, float agentRadius);

    /// Adds an agent at the mesh point nearest `position` within `extents`; -1 when the crowd is
    /// full or the point is off the mesh.
    int add(const Vec3& position, const CrowdAgentDef& def, const Vec3& extents);
    /// Removes an agent or an obstacle.
    void remove(int agent);
    /// Sends `agent` to the mesh point nearest `target`; false when there is none.
    bool moveTo(int agent, const Vec3& target, const Vec3& extents);
    /// Drops the agent's target and its speed at once.
    void stop(int agent);
    void setMaxSpeed(int agent, float speed);
    Vec3 position(int agent) const;
    Vec3 velocity(int agent) const;
    bool onLink(int agent) const;
    /// Puts `agent` at the mesh point nearest `position`, at rest, still bound for its target;
    /// ignored while it crosses a link (it lands on its own) or when the point is off the mesh.
    void warp(int agent, const Vec3& position, const Vec3& extents);

    /// Adds an obstacle of `radius` at `position`: an agent the crowd never steers and others
    /// avoid; -1 when the crowd is full or the point is off the mesh.
    int addObstacle(const Vec3& position, float radius, const Vec3& extents);
    /// Moves the obstacle to the mesh point nearest `position`; it stays put when that is off the mesh.
    void moveObstacle(int obstacle, const Vec3& position, const Vec3& extents);

    /// Moves every agent by `dt` seconds; obstacles, having no speed, stay where their owners put them.
    void update(float dt);

private:
    const dtCrowdAgent* live(int agent) const;
    dtCrowdAgent* liveEditable(int agent);
    void place(dtCrowdAgent& agent, const MeshPoint& at);

    const NavQuery& query_;
    DetourPtr<dtCrowd> crowd_;
    int maxAgents_;
    /// The ids that are obstacles: they take no orders.
    std::unordered_set<int> obstacles_;
};

}  // namespace sl
