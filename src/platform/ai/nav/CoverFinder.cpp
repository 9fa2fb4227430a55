#include "platform/ai/nav/CoverFinder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// How far inside the edge a spot is put, so its point lies on the mesh and not on its rim.
constexpr float kInset = 0.1f;
// Spots closer than this to one already found are the same spot.
constexpr float kMinSpotDistance = 0.5f;
// The box a spot is looked for in on the mesh.
constexpr Vec3 kSnapExtents{0.5f, 1.0f, 0.5f};

struct Edge {
    Vec3 a;
    Vec3 b;
    Vec3 outward;  ///< horizontal, away from its polygon
};

Vec3 horizontal(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

// The edges of the mesh's walkable polygons that border no other polygon: the rim of the mesh,
// where it stops at a wall, an obstacle or a drop.
std::vector<Edge> outerEdges(const dtNavMesh& mesh) {
    std::vector<Edge> out;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount < 3) continue;
            Vec3 centre(0.0f);
            for (int v = 0; v < poly.vertCount; ++v)
                centre += fromDt(&tile->verts[poly.verts[v] * 3]);
            centre /= static_cast<float>(poly.vertCount);
            for (int v = 0; v < poly.vertCount; ++v) {
                if (poly.neis[v] != 0) continue;
                const Vec3 a = fromDt(&tile->verts[poly.verts[v] * 3]);
                const Vec3 b = fromDt(&tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3]);
                const Vec3 along = horizontal(b - a);
                if (glm::length(along) < 1e-4f) continue;
                Vec3 outward = glm::normalize(Vec3(along.z, 0.0f, -along.x));
                if (glm::dot(outward, horizontal((a + b) * 0.5f - centre)) < 0.0f) outward = -outward;
                out.push_back({a, b, outward});
            }
        }
    }
    return out;
}

bool staticColliderAhead(const PhysicsWorld& physics, const Vec3& from, const Vec3& direction, float reach,
                         LayerMask mask) {
    RayHit hit;
    return physics.raycast(from, direction, reach, hit, mask) && hit.rigidbody == nullptr;
}

}  // namespace

std::vector<CoverSpot> findCoverSpots(const dtNavMesh& mesh, const NavQuery& query, const PhysicsWorld& physics,
                                      const CoverSearchDef& def) {
    std::vector<CoverSpot> spots;
    const auto taken = [&](const Vec3& p) {
        return std::any_of(spots.begin(), spots.end(),
                           [&](const CoverSpot& s) { return glm::distance(s.position, p) < kMinSpotDistance; });
    };
    for (const Edge& edge : outerEdges(mesh)) {
        const float length = glm::length(horizontal(edge.b - edge.a));
        const int samples = std::max(1, static_cast<int>(std::lround(length / def.spacing)));
        for (int i = 0; i < samples; ++i) {
            const Vec3 rim = glm::mix(edge.a, edge.b, (static_cast<float>(i) + 0.5f) / static_cast<float>(samples));
            const auto covered = [&](float height) {
                return staticColliderAhead(physics, rim + kUp * height, edge.outward, def.reach, def.obstacles);
            };
            if (!covered(def.lowHeight) || !covered(def.crouchHeight)) continue;
            const std::optional<MeshPoint> onMesh = query.nearest(rim - edge.outward * kInset, kSnapExtents);
            if (!onMesh || taken(onMesh->position)) continue;
            spots.push_back({onMesh->position, -edge.outward, !covered(def.standHeight)});
        }
    }
    return spots;
}

}  // namespace sl
