#pragma once

#include "platform/core/Math.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class Collider;
class PhysicsWorld;

/// Whether a line from a point reaches a collider, and how far it runs until it meets it.
struct LineReach {
    bool clear = false;
    float distance = 0.0f;  ///< from the point to where the line meets the collider; 0 from inside
};

/// The line from `from` to the middle of `target` is clear when the first collider on a layer of
/// `blockers` that it strikes is `target` itself; a line that strikes nothing started inside it.
/// Blasts use it to tell what they reach from what stands behind cover.
LineReach clearLineTo(const PhysicsWorld& world, const Vec3& from, const Collider& target,
                      LayerMask blockers = kRaycastLayers);

}  // namespace sl
