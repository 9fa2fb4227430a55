#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Math.hpp"

namespace sl {

/// The built-in low-poly shapes a `MeshRenderer` can draw, each about one unit across and
/// centred on its object.
enum class MeshShape { Box, Plane, Cylinder, Capsule, Sphere, Cone };

/// One corner of a triangle: position, outward normal, texture coordinates and the light baked
/// into it (white until a bake writes it, so an unbaked mesh shows its material's own colour).
struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    Vec3 light{1.0f};
};

/// Triangles as indexed vertices, counter-clockwise seen from outside (in a left-handed world,
/// x right, y up, z forward).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Appends `other` with its positions moved by `transform` and normals turned to match (its
    /// light kept), so static meshes of one material can share one buffer.
    void appendTransformed(const MeshData& other, const glm::mat4& transform);
};

/// Builds `shape`: box 1×1×1, plane 10×10 in x and z facing up, cylinder and cone 1 across and
/// 2 high, capsule 1 across and 2 high, sphere 1 across.
MeshData makeMesh(MeshShape shape);
/// The mesh of `shape`, made once per process and shared.
const MeshData& builtInMesh(MeshShape shape);

}  // namespace sl
