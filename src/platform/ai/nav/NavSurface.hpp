#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class NavWorld;

/// How an agent moves in the crowd.
struct CrowdAgentDef {
    float radius = 0.4f;
    float height = 1.8f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 12.0f;
};

/// A spot beside an obstacle where a crouching agent can hide, found once from the navmesh.
struct CoverSpot {
    Vec3 position{0.0f};  ///< on the navmesh
    Vec3 normal{0.0f};    ///< horizontal, pointing from the obstacle out to the spot
    bool low = false;     ///< the obstacle hides a crouching body only: peek over it standing
};

/// The answer to a time-sliced path request.
enum class PathState { Pending, Found, Partial, Failed };

/// An id of a path request (0 names none).
struct PathTicket {
    std::uint32_t id = 0;
};

/// The walkable surface of the level under its object: a navmesh built from the static colliders
/// on `layers` the first time anything asks (or loaded from the cache when the geometry and
/// settings match), the crowd that moves agents over it, the path planner and the cover spots.
/// One per scene, reached through `Instance`.
class NavSurface final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "NavSurface";
    static void describe(ClassBuilder<NavSurface>& c);

    /// The surface of the loaded scenes, or null; looked up on every access.
    static NavSurface* Instance();

    /// Builds or loads the navmesh if that has not happened yet; false (logged once) when the
    /// level has no walkable ground.
    bool ready();

    // Queries on the mesh.
    /// The point of the mesh nearest `point` within `extents` (half sizes), or nothing.
    std::optional<Vec3> nearestPoint(const Vec3& point, const Vec3& extents = {2.0f, 4.0f, 2.0f});
    /// True when an agent can walk straight from `from` to `to` without leaving the mesh.
    bool walkableLine(const Vec3& from, const Vec3& to);
    /// A random point of the mesh within `radius` of `centre`, reachable from it; nothing when none.
    std::optional<Vec3> randomPointNear(const Vec3& centre, float radius);

    // Time-sliced paths: requests are served across frames within a fixed budget of search
    // iterations per frame, so many requests at once cost no frame spike.
    PathTicket requestPath(const Vec3& from, const Vec3& to);
    /// The state of `ticket`; when Found or Partial, `corners` gets the straight path (start
    /// first). An unknown or forgotten ticket reads Failed.
    PathState pathResult(PathTicket ticket, std::vector<Vec3>& corners);
    /// Drops a request that is no longer wanted.
    void forget(PathTicket ticket);

    // The crowd: movement with local avoidance; agents stay on the mesh and cross its off-mesh
    // links (ladders, drops) by themselves.
    /// Adds an agent at the mesh point nearest `position`; -1 when the crowd is full or off mesh.
    int addAgent(const Vec3& position, const CrowdAgentDef& def);
    void removeAgent(int agent);
    /// Sends `agent` towards the mesh point nearest `target`; false when there is none.
    bool moveTo(int agent, const Vec3& target);
    /// Stops `agent` where it stands.
    void stop(int agent);
    void setMaxSpeed(int agent, float speed);
    Vec3 agentPosition(int agent) const;
    Vec3 agentVelocity(int agent) const;
    /// True while `agent` is crossing an off-mesh link.
    bool onLink(int agent) const;
    /// Puts `agent` at the mesh point nearest `position` (after a teleport, or to unstick it).
    void warp(int agent, const Vec3& position);
    /// The place of an obstacle agents steer round without moving it (the player).
    int addObstacle(const Vec3& position, float radius);
    void moveObstacle(int obstacle, const Vec3& position);

    // Cover.
    const std::vector<CoverSpot>& coverSpots();

    // Build settings (scene data).
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float maxClimb = 0.45f;
    float maxSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    /// The colliders that make the ground and the obstacles.
    LayerMask layers = kRaycastLayers;
    int maxAgents = 256;
    /// Search iterations the path planner may spend per frame.
    int pathBudget = 400;
    /// Whether a built mesh is kept in and read from the user's cache folder.
    bool useCache = true;

protected:
    void update() override;
    void onDestroy() override;

private:
    std::unique_ptr<NavWorld> world_;
    bool failed_ = false;
};

}  // namespace sl
