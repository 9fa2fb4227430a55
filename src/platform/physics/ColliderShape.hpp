#pragma once

#include <vector>

#include "platform/core/Math.hpp"

namespace sl {

/// The geometry of a collider in its object's local space, before the object's scale and the
/// collider's centre are applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};       ///< Box
    float radius = 0.5f;          ///< Sphere, Capsule
    float height = 2.0f;          ///< Capsule: end to end, caps included
    int axis = 1;                 ///< Capsule: 0 x, 1 y, 2 z
    std::vector<Vec3> triangles;  ///< Mesh: three corners per triangle
};

}  // namespace sl
