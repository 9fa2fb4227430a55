#pragma once

// The overlap test behind the overlap queries and the triggers: the broadphase names the
// candidates, then GJK decides. That measured faster than Bullet's contact test, which builds
// contact points nobody reads (the physics benchmark compares the two).

#include <vector>

#include "platform/physics/BulletWorld.hpp"

namespace sl {

/// Which colliders an overlap gathers.
struct OverlapFilter {
    LayerMask layers = kAllLayers;
    TriggerHits triggers = TriggerHits::Skip;
    bool withStatic = true;                   ///< false leaves out the static colliders
    const btCollisionObject* self = nullptr;  ///< never gathered: the querying collider's own object
};

/// True when the shapes touch or overlap. A triangle mesh counts by its surface and meets convex
/// shapes only: two meshes never touch.
bool shapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                 const btTransform& poseB);

/// Appends to `out`, each once, the colliders of `world` that `shape` at `pose` touches and that
/// `filter` lets through, in the broadphase's order.
void gatherTouching(btCollisionWorld& world, const btCollisionShape& shape, const btTransform& pose,
                    const OverlapFilter& filter, std::vector<Collider*>& out);

}  // namespace sl
