#include "platform/ai/nav/NavQuery.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

#include "platform/ai/nav/NavMeshBuild.hpp"
#include "platform/core/Random.hpp"

namespace sl {
namespace {

// The corners a straight path may have; more are cut at the last one found.
constexpr int kMaxCorners = 256;
// Polygons a walk along the surface may cross.
constexpr int kMaxVisited = 64;

}  // namespace

NavQuery::NavQuery(const dtNavMesh& mesh, int maxNodes) : query_(dtAllocNavMeshQuery()) {
    query_->init(&mesh, maxNodes);
    filter_.setIncludeFlags(kWalkableFlag);
    filter_.setExcludeFlags(0);
}

std::optional<MeshPoint> NavQuery::nearest(const Vec3& point, const Vec3& extents) const {
    MeshPoint out;
    float found[3];
    if (dtStatusFailed(query_->findNearestPoly(dtPoint(point), dtPoint(extents), &filter_, &out.polygon, found)) ||
        out.polygon == 0)
        return std::nullopt;
    out.position = fromDt(found);
    return out;
}

std::optional<Vec3> NavQuery::randomPointNear(const Vec3& centre, float radius, const Vec3& extents,
                                              Random& random) const {
    const std::optional<MeshPoint> start = nearest(centre, extents);
    if (!start || radius <= 0.0f) return std::nullopt;
    // A point drawn evenly over the disc, then walked to along the surface: the walk stops at the
    // mesh's edge, so the answer is on the mesh, within the radius and reachable on foot.
    const float angle = random.range(0.0f, glm::two_pi<float>());
    const float distance = radius * std::sqrt(random.value());
    const Vec3 goal = start->position + distance * Vec3(std::cos(angle), 0.0f, std::sin(angle));
    return walkTowards(*start, goal);
}

std::optional<Vec3> NavQuery::walkTowards(const MeshPoint& from, const Vec3& goal) const {
    float reached[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(query_->moveAlongSurface(from.polygon, dtPoint(from.position), dtPoint(goal), &filter_, reached,
                                                visited, &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return std::nullopt;
    float height = reached[1];
    query_->getPolyHeight(visited[visitedCount - 1], reached, &height);
    return Vec3(reached[0], height, reached[2]);
}

std::vector<Vec3> NavQuery::straightPath(const Vec3& start, const Vec3& end,
                                         const std::vector<dtPolyRef>& polygons) const {
    if (polygons.empty()) return {};
    float corners[kMaxCorners * 3];
    int count = 0;
    query_->findStraightPath(dtPoint(start), dtPoint(end), polygons.data(), static_cast<int>(polygons.size()), corners,
                             nullptr, nullptr, &count, kMaxCorners);
    std::vector<Vec3> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(fromDt(corners + 3 * i));
    return out;
}

}  // namespace sl
