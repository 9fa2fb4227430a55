#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ai/nav/NavMeshBuild.hpp"
#include "platform/ai/nav/NavTypes.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class NavWorld;

/// The layers whose static colliders make the level for the navmesh: all but "Ignore Raycast" (2),
/// the player (8), the enemies (9), the allies (10), the first-person view (12) and the hit boxes
/// (14), which are bodies, not ground or walls.
inline constexpr LayerMask kNavGeometryLayers{
    kRaycastLayers.bits &
    ~(layerBit(8).bits | layerBit(9).bits | layerBit(10).bits | layerBit(12).bits | layerBit(14).bits)};

/// The walkable surface of the loaded level: a navmesh built from the static colliders on
/// `layers` and the active `NavLink`s the first time anything asks (or loaded from the cache when the geometry and
/// settings match), the crowd that moves agents over it, the path planner and the cover spots.
/// One per scene, reached through `Instance`.
class NavSurface final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "NavSurface";
    static void describe(ClassBuilder<NavSurface>& c);

    /// The surface of the loaded scenes, or null; looked up on every access.
    static NavSurface* Instance();

    NavSurface();
    ~NavSurface() override;

    /// Builds or loads the navmesh if that has not happened yet; false (logged once) when the
    /// level has no walkable ground.
    bool ready();
    /// True once the navmesh is there; asks nothing to be built.
    bool built() const { return world_ != nullptr; }

    // Queries on the mesh.
    /// The point of the mesh nearest `point` within `extents` (half sizes), or nothing.
    std::optional<Vec3> nearestPoint(const Vec3& point, const Vec3& extents = {2.0f, 4.0f, 2.0f});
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
    /// Agent and obstacle ids are the crowd's slots, reused after removal; calls with an id that
    /// names nothing live do nothing (and read zero).
    int addAgent(const Vec3& position, const CrowdAgentDef& def);
    /// Removes an agent or an obstacle.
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
    /// Puts `agent` at the mesh point nearest `position` (after a teleport, or to unstick it), at
    /// rest and still bound for its target; ignored while it crosses a link.
    void warp(int agent, const Vec3& position);
    /// The place of an obstacle agents steer round without moving it (the player); -1 when the
    /// crowd is full or the point is off the mesh. Its owner moves it every frame.
    int addObstacle(const Vec3& position, float radius);
    /// Moves the obstacle to the mesh point nearest `position`; it stays put when that is off the mesh.
    void moveObstacle(int obstacle, const Vec3& position);

    // Cover.
    /// Every cover spot of the level; empty before the mesh is ready.
    const std::vector<CoverSpot>& coverSpots();
    /// Up to `count` spots within `maxDistance` of `from` that hide from a threat whose feet are
    /// at `threat`: its eye's line to the spot at crouching height is blocked by the level. Rated
    /// in [0, 1], nearer `from` higher, best first; spots another owner than `owner` holds are
    /// left out.
    std::vector<std::pair<const CoverSpot*, float>> bestCover(const Vec3& from, const Vec3& threat, float maxDistance,
                                                              int count, int owner = -1);
    /// Holds `spot` (one of `coverSpots()`) for `owner` (an agent id), letting go of the one it
    /// held; false when someone else holds it.
    bool reserveCover(const CoverSpot* spot, int owner);
    /// Lets go of the spot `owner` holds.
    void releaseCover(int owner);

    /// What the navmesh is made from as the level stands now: the static geometry on `layers`
    /// where the physics world last placed it, the active links and the build settings; no
    /// geometry without a physics world.
    NavMeshInput meshInput() const;
    /// The navmesh and its helpers once ready, else null (tests, benchmarks, debug views).
    NavWorld* world() const { return world_.get(); }

    // Build settings (scene data).
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float maxClimb = 0.45f;
    float maxSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    /// The colliders that make the ground and the obstacles.
    LayerMask layers = kNavGeometryLayers;
    int maxAgents = 256;
    /// Search iterations the path planner may spend per frame.
    int pathBudget = 400;
    /// Whether a built mesh is kept in and read from the user's cache folder.
    bool useCache = true;

protected:
    /// Serves waiting paths and moves the crowd by the frame's game time (nothing while frozen).
    void update() override;
    void onDestroy() override;

private:
    bool fail(std::string_view why);

    std::unique_ptr<NavWorld> world_;
    bool failed_ = false;
};

}  // namespace sl
