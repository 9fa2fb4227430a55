/*
 * Checks the built-in mesh shapes and the merging of one mesh into another, all on plain vertex
 * and index data. Each shape is built afresh from a table of expected triangle counts and sizes,
 * then tested for its extent, winding and normals. The merge test appends a transformed box to a
 * second box and compares the result with the source, index by index and vertex by vertex.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshData.hpp"

namespace sl {
namespace {

struct ShapeCase {
    MeshShape shape;
    std::size_t triangles;
    Vec3 halfExtent;  ///< the shape fits in ±halfExtent
};

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, HasItsLowPolyTriangleCountAndSize) {
    const MeshData mesh = makeMesh(GetParam().shape);
    EXPECT_EQ(mesh.triangleCount(), GetParam().triangles);
    Vec3 extent{0.0f};
    // Taking absolute values measures the farthest reach on either side of the origin, so a shape
    // built off centre shows up as too large.
    for (const Vertex& v : mesh.vertices)
        extent = glm::max(extent, glm::abs(v.position));
    EXPECT_NEAR(extent.x, GetParam().halfExtent.x, 1e-4f);
    EXPECT_NEAR(extent.y, GetParam().halfExtent.y, 1e-4f);
    EXPECT_NEAR(extent.z, GetParam().halfExtent.z, 0.02f);  // round shapes miss the z axis by a hair
}

// Every triangle winds the same way relative to its normals, so back faces can be culled.
TEST_P(MeshShapeTest, TrianglesWindOutwardWithUnitNormals) {
    const MeshData mesh = makeMesh(GetParam().shape);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        // The checked at() turns an index past the vertices into a test failure instead of a stray
        // read.
        const Vertex& a = mesh.vertices.at(mesh.indices[t]);
        const Vertex& b = mesh.vertices.at(mesh.indices[t + 1]);
        const Vertex& c = mesh.vertices.at(mesh.indices[t + 2]);
        // The cross product is twice the triangle's area long and points to the side from which a,
        // b, c run anticlockwise. Near zero length means the corners fall on one line.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << "empty triangle " << t / 3;
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
            // Only the sign counts, since on round shapes the vertex normals lean away from the
            // flat face's direction.
            EXPECT_GT(glm::dot(face, v->normal), 0.0f) << "triangle " << t / 3 << " winds inward";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest,
                         ::testing::Values(ShapeCase{MeshShape::Box, 12, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{MeshShape::Plane, 2, {5.0f, 0.0f, 5.0f}},
                                           ShapeCase{MeshShape::Cylinder, 48, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{MeshShape::Capsule, 144, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{MeshShape::Sphere, 120, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{MeshShape::Cone, 24, {0.5f, 1.0f, 0.5f}}));

TEST(MeshMerge, AppendedMeshIsMovedAndItsNormalsTurnedAndRenormalised) {
    MeshData merged = makeMesh(MeshShape::Box);
    const MeshData box = makeMesh(MeshShape::Box);
    // Squashed flat and turned a quarter about y: normals must not inherit the squash.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), Vec3(10, 0, 0)) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), kUp) *
                        glm::scale(glm::mat4(1.0f), Vec3(4, 0.1f, 1));
    // The matrix applies right to left: scale, turn, then move. The corner (0.5, 0.5, 0.5) becomes
    // (2, 0.05, 0.5), then (0.5, 0.05, -2), then (10.5, 0.05, -2).
    merged.appendTransformed(box, m);
    ASSERT_EQ(merged.triangleCount(), 24u);
    ASSERT_EQ(merged.vertices.size(), 2 * box.vertices.size());
    // Appended indices must be shifted past the vertices already there, or the second box would
    // draw the first one's corners again.
    for (std::size_t i = 0; i < box.indices.size(); ++i)
        EXPECT_EQ(merged.indices[box.indices.size() + i], box.indices[i] + box.vertices.size());
    for (std::size_t i = 0; i < box.vertices.size(); ++i) {
        const Vertex& in = box.vertices[i];
        const Vertex& out = merged.vertices[box.vertices.size() + i];
        EXPECT_NEAR(glm::distance(out.position, Vec3(m * Vec4(in.position, 1))), 0.0f, 1e-5f);
        // The 0.1 squash would leave an up normal far from unit length if it were not rescaled
        // after the transform.
        EXPECT_NEAR(glm::length(out.normal), 1.0f, 1e-5f);
        // An up face stays up; a +x face now points along -z.
        if (in.normal == kUp) {
            EXPECT_NEAR(out.normal.y, 1.0f, 1e-5f);
        }
        if (in.normal == kRight) {
            EXPECT_NEAR(out.normal.z, -1.0f, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace sl
