#pragma once

#include <vector>

#include "platform/ai/nav/NavQuery.hpp"
#include "platform/ai/nav/NavTypes.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class PhysicsWorld;

/// How cover is looked for along the mesh's edges. Heights are above the mesh, in metres.
struct CoverSearchDef {
    /// Distance between the points tried along an edge.
    float spacing = 1.0f;
    /// How far past the edge an obstacle may stand.
    float reach = 1.0f;
    /// The heights at which an obstacle must be there: a crouching body's hips and head.
    float lowHeight = 0.5f;
    float crouchHeight = 1.0f;
    /// The height a standing head needs covered; an obstacle lower than this is low cover.
    float standHeight = 1.6f;
    /// The colliders that hide an agent.
    LayerMask obstacles;
};

/// The cover spots of `mesh`: points every `spacing` along its outer edges where a static collider
/// of `def.obstacles` stands within `reach` beyond the edge at both crouching heights, pulled back
/// onto the mesh, facing away from the obstacle. Reads `physics` as it stands now.
std::vector<CoverSpot> findCoverSpots(const dtNavMesh& mesh, const NavQuery& query, const PhysicsWorld& physics,
                                      const CoverSearchDef& def);

}  // namespace sl
