#pragma once

#include <array>
#include <vector>

#include "platform/physics/Collider.hpp"

namespace sl {

/// Where a mesh collider's triangles come from: its own list, or a built-in unit shape that the
/// object's scale stretches.
enum class MeshKind {
    Triangles,  ///< the `triangles` field, three corners per triangle
    Box,        ///< a 1 x 1 x 1 cube around the origin
    Plane,      ///< a 1 x 1 square in the x-z plane, facing up
    Ramp,       ///< a wedge on a 1 x 1 base, rising from 0 at z = -0.5 to 1 at z = +0.5
};

template <>
struct EnumNames<MeshKind> {
    static constexpr std::array names{"Triangles", "Box", "Plane", "Ramp"};
};

/// A static triangle surface (floors, ramps, walls of level geometry). Rays strike either face.
class MeshCollider final : public Collider {
public:
    static constexpr std::string_view kClassName = "MeshCollider";
    static void describe(ClassBuilder<MeshCollider>& c);

    ColliderShape shape() const override;
    /// Switches to a built-in shape (or back to the own triangle list) at once.
    void setMesh(MeshKind mesh);
    /// Replaces the surface with `corners` (three per triangle) at once.
    void setTriangles(std::vector<Vec3> corners);

private:
    MeshKind mesh_ = MeshKind::Triangles;
    std::vector<Vec3> triangles_;
};

}  // namespace sl
