#pragma once

#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class Collider;
class PhysicsWorld;

/// A collider a blast reaches, and how far from the centre the blast meets it.
struct BlastCatch {
    Collider* collider = nullptr;  ///< valid for this frame: keep its object's handle across frames
    float distance = 0.0f;
};

/// The colliders on a layer of `mask` within `radius` of `centre` that a clear line from the
/// centre reaches (`clearLineTo`), only the first of each object, so a body of many shapes is one
/// victim.
std::vector<BlastCatch> caughtInBlast(const PhysicsWorld& world, const Vec3& centre, float radius, LayerMask mask);

/// The share of a blast's full strength at `distance` from its centre: 1 there, falling linearly to
/// 0 at `radius` (0 everywhere for a radius of 0 or less).
float blastShare(float distance, float radius);

/// Gives the rigid body of `collider` an impulse of `impulse` away from `centre`; nothing for a
/// collider without a body or one whose object stands at the centre.
void pushAway(const Collider& collider, const Vec3& centre, float impulse);

}  // namespace sl
