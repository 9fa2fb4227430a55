#pragma once

#include <optional>
#include <vector>

#include "platform/ai/nav/DetourHandles.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class Random;

/// A polygon of the mesh and a point on it.
struct MeshPoint {
    dtPolyRef polygon = 0;
    Vec3 position{0.0f};
};

/// Point and line queries on a navmesh, each whole within one call, over every walkable polygon.
class NavQuery {
public:
    /// Queries on `mesh`, which must outlive this; `maxNodes` bounds a search's node pool.
    NavQuery(const dtNavMesh& mesh, int maxNodes);

    /// The point of the mesh nearest `point` within the box of half sizes `extents`, or nothing.
    std::optional<MeshPoint> nearest(const Vec3& point, const Vec3& extents) const;
    /// A point of the mesh within `radius` of `centre`, reachable from it, drawn from `random`.
    std::optional<Vec3> randomPointNear(const Vec3& centre, float radius, const Vec3& extents, Random& random) const;
    /// The point a straight walk on the surface from `from` towards `goal` reaches: `goal`, or
    /// where the walk meets the mesh's edge.
    std::optional<Vec3> walkTowards(const MeshPoint& from, const Vec3& goal) const;
    /// The corners of the straight path along `polygons` from `start` to `end`, start first.
    std::vector<Vec3> straightPath(const Vec3& start, const Vec3& end, const std::vector<dtPolyRef>& polygons) const;

    dtNavMeshQuery& detour() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

private:
    DetourPtr<dtNavMeshQuery> query_;
    dtQueryFilter filter_;
};

}  // namespace sl
