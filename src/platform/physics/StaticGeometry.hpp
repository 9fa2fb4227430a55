#pragma once

#include <vector>

#include "platform/physics/LayerMask.hpp"

namespace sl {

class PhysicsWorld;

/// Triangles in world space, laid out the way Recast reads them.
struct StaticGeometry {
    std::vector<float> vertices;  ///< x, y, z of each corner
    /// Three corners per triangle, wound so that (b - a) x (c - a) points out of the solid: a
    /// floor's triangles face up, as Recast wants of walkable ground.
    std::vector<int> indices;
};

/// The level geometry of `world` for building a navmesh: every static collider on a layer of `mask`
/// (boxes and meshes as they are, spheres and capsules as close polyhedra), where it stood at the
/// last `advance` or `syncTransforms`. Triggers and colliders that move (rigid bodies, character
/// controllers) are left out; an empty world gives no triangles.
StaticGeometry exportStaticGeometry(const PhysicsWorld& world, LayerMask mask);

}  // namespace sl
