#pragma once

#include <vector>

#include "platform/core/Math.hpp"

namespace sl {

// Surfaces of the primitive shapes as triangle lists in the shape's own space, three corners per
// triangle, each wound so that (b - a) x (c - a) points out of the solid: the way a navmesh
// builder tells a floor (facing up) from a ceiling.

/// Appends the two triangles of the quad a-b-c-d, corners given in order around it; it faces the
/// side from which that order is counter-clockwise.
void addQuad(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
/// The 12 triangles of a box of `halfExtents` around the origin.
std::vector<Vec3> boxCorners(const Vec3& halfExtents);
/// A sphere of `radius` around the origin cut open at its equator, the halves moved apart by
/// `halfStraight` each way along local axis `axis` (0 x, 1 y, 2 z) and joined by a tube: a capsule,
/// or a sphere for a `halfStraight` of 0. The corners lie on the true surface.
std::vector<Vec3> roundedCorners(float radius, float halfStraight, int axis);

}  // namespace sl
