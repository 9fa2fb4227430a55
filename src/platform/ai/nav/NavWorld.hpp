#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ai/nav/CoverFinder.hpp"
#include "platform/ai/nav/CoverMap.hpp"
#include "platform/ai/nav/NavCrowd.hpp"
#include "platform/ai/nav/NavMeshBuild.hpp"
#include "platform/ai/nav/NavQuery.hpp"
#include "platform/ai/nav/PathPlanner.hpp"

namespace sl {

class NavMeshCache;
class PhysicsWorld;

/// Where a navmesh came from.
enum class NavMeshOrigin { Built, Cached };

/// What a walkable surface is made with besides its geometry.
struct NavWorldDef {
    int maxAgents = 256;
    CoverSearchDef cover;
};

/// One level's navmesh and everything that works on it: the point queries, the path planner, the
/// crowd and the cover spots.
class NavWorld {
public:
    /// The world of `input`: its mesh read from `cache` when a valid one is there, else built
    /// (and stored in `cache` when there is one); cover is found in `physics` as it stands. Null
    /// when the input gives no walkable ground. Logs where the mesh came from, and once when the
    /// cache cannot be written.
    static std::unique_ptr<NavWorld> make(const NavMeshInput& input, const NavMeshCache* cache,
                                          const PhysicsWorld& physics, const NavWorldDef& def);
    /// The world over mesh bytes as `buildNavMeshData` makes them; null when Detour refuses them.
    static std::unique_ptr<NavWorld> open(const std::vector<unsigned char>& bytes, float agentRadius,
                                          const NavWorldDef& def);
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;
    ~NavWorld();

    /// Looks for the cover spots of the mesh in `physics`, replacing any found before.
    void findCover(const PhysicsWorld& physics, const CoverSearchDef& def);

    const dtNavMesh& mesh() const { return *mesh_; }
    const NavQuery& query() const { return *query_; }
    PathPlanner& planner() { return *planner_; }
    NavCrowd& crowd() { return *crowd_; }
    const NavCrowd& crowd() const { return *crowd_; }
    CoverMap& cover() { return cover_; }
    NavMeshOrigin origin() const { return origin_; }

private:
    explicit NavWorld(DetourPtr<dtNavMesh> mesh, float agentRadius, const NavWorldDef& def);

    DetourPtr<dtNavMesh> mesh_;
    std::unique_ptr<NavQuery> query_;
    std::unique_ptr<PathPlanner> planner_;
    std::unique_ptr<NavCrowd> crowd_;
    CoverMap cover_;
    NavMeshOrigin origin_ = NavMeshOrigin::Built;
};

}  // namespace sl
