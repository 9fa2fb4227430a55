/*
 * Checks cutting a mesh's flat faces into grids of cells and putting them together again.
 * gridFaces moves each pair of triangles that forms a parallelogram into a FaceGrid and leaves the
 * others in rest. The tests write light into the grid's points, and assemble then merges cells
 * wherever the light can be blended within the given tolerance. Since light alone decides what
 * merges, it must be written between those two calls. Whatever the cutting, the area and the
 * facing of the triangles must stay as they were.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/FaceGrid.hpp"

namespace sl {
namespace {

// A flat box of 40 × 1 × 40 m whose top is at height 0, as a level's floor is.
MeshData floorSlab() {
    MeshData mesh;
    mesh.appendTransformed(builtInMesh(MeshShape::Box), glm::translate(glm::mat4(1.0f), Vec3(0, -0.5f, 0)) *
                                                            glm::scale(glm::mat4(1.0f), Vec3(40, 1, 40)));
    return mesh;
}

// Half the cross product of two edges is a triangle's area. Overlaps count twice and holes are
// missed, so comparing sums catches cells doubled or lost in cutting.
float area(const MeshData& mesh) {
    float sum = 0.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.vertices[mesh.indices[t]].position;
        const Vec3& b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vec3& c = mesh.vertices[mesh.indices[t + 2]].position;
        sum += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return sum;
}

// Every triangle faces the way its corners' normals say, as the unbroken faces did.
void expectOutwardWinding(const MeshData& mesh) {
    // The cross product points to the side the winding faces. A triangle without area gives 0 and
    // fails too, so slivers left by merging are caught as well.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f)
            << "triangle " << t / 3;
    }
}

// Returns a reference into the given mesh, so light written through it is what assemble sees;
// gridded must outlive it.
FaceGrid& topOf(GriddedMesh& gridded) {
    for (FaceGrid& face : gridded.faces)
        if (face.at(0, 0).normal.y > 0.9f) return face;
    throw std::runtime_error("no top face");
}

TEST(FaceGrid, CutsEachFaceIntoCellsOfAtMostTheCellSizeAndKeepsItsSurface) {
    const MeshData slab = floorSlab();
    GriddedMesh gridded = gridFaces(slab, {});
    ASSERT_EQ(gridded.faces.size(), 6u);
    EXPECT_TRUE(gridded.rest.vertices.empty());
    const FaceGrid& top = topOf(gridded);
    EXPECT_EQ(top.columns, 40);
    EXPECT_EQ(top.rows, 40);
    // Light that no straight blend reproduces keeps every line.
    int cells = 0;
    // Waves in x and z leave no cell that a straight blend would match, and with a tolerance of 0
    // nothing merges. The count is then two triangles per cell: 3200 for the 40 × 40 top alone.
    for (FaceGrid& face : gridded.faces) {
        cells += face.columns * face.rows;
        for (Vertex& v : face.points)
            v.light = Vec3(std::sin(v.position.x * 1.7f) * std::cos(v.position.z * 1.3f) + v.position.y * 0.37f);
    }
    const MeshData assembled = gridded.assemble(0.0f);
    EXPECT_EQ(assembled.triangleCount(), static_cast<std::size_t>(2 * cells));
    EXPECT_NEAR(area(assembled), area(slab), 1e-3f * area(slab));
    for (const Vertex& v : assembled.vertices) {
        // Measured from the slab's centre, the largest of the three differences is 0 on the
        // surface, positive outside and negative inside. For (3, 0, 4) they are -17, 0 and -16, so
        // the point passes both checks.
        const Vec3 p = glm::abs(v.position - Vec3(0, -0.5f, 0));
        ASSERT_LE(std::max({p.x - 20.0f, p.y - 0.5f, p.z - 20.0f}), 1e-4f) << "outside the slab";
        ASSERT_GE(std::max({p.x - 20.0f, p.y - 0.5f, p.z - 20.0f}), -1e-4f) << "inside the slab, off its faces";
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
    expectOutwardWinding(assembled);
}

TEST(FaceGrid, EvenOrStraightlyBlendedLightGoesBackToTheTrianglesItCameFrom) {
    const MeshData slab = floorSlab();
    for (const bool gradient : {false, true}) {
        GriddedMesh gridded = gridFaces(slab, {});
        // The gradient runs from 0.25 to 0.75 across the 40 m in x and the other way in z. Corner
        // values alone can reproduce it, so no inner line is needed; the small tolerance below
        // absorbs rounding.
        for (FaceGrid& face : gridded.faces)
            for (Vertex& v : face.points)
                v.light = gradient ? Vec3(0.5f + v.position.x / 80.0f, 0.5f, 0.5f - v.position.z / 80.0f) : Vec3(0.7f);
        const MeshData assembled = gridded.assemble(1e-4f);
        EXPECT_EQ(assembled.triangleCount(), slab.triangleCount()) << (gradient ? "gradient" : "even");
        EXPECT_NEAR(area(assembled), area(slab), 1e-3f * area(slab));
        expectOutwardWinding(assembled);
    }
}

// Corners of the slab's top that lie inside an edge of another of its triangles: each would leave
// a crack of stray pixels along that edge.
int cornersInsideEdges(const MeshData& mesh) {
    std::vector<std::array<Vec3, 3>> top;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        if (mesh.vertices[mesh.indices[t]].normal.y > 0.9f)
            top.push_back({mesh.vertices[mesh.indices[t]].position, mesh.vertices[mesh.indices[t + 1]].position,
                           mesh.vertices[mesh.indices[t + 2]].position});
    int inside = 0;
    for (const auto& corners : top)
        for (const Vec3& p : corners)
            for (const auto& other : top)
                for (int e = 0; e < 3; ++e) {
                    const Vec3& a = other[e];
                    const Vec3& b = other[(e + 1) % 3];
                    // The place of p along the edge, 0 at a and 1 at b. The margins leave out
                    // corners that the triangles share, and the distance check leaves out points
                    // that are merely level with the edge.
                    const float along = glm::dot(p - a, b - a) / glm::dot(b - a, b - a);
                    if (along > 1e-4f && along < 1 - 1e-4f && glm::distance(a + (b - a) * along, p) < 1e-4f) ++inside;
                }
    return inside;
}

TEST(FaceGrid, ChangingLightKeepsSmallCellsOnlyWhereItChangesWithNoCornerOnAnotherCellsEdge) {
    GriddedMesh gridded = gridFaces(floorSlab(), {});
    FaceGrid& top = topOf(gridded);
    // Two spots are neighbours and one stands alone near a side, so small cells must meet large
    // ones in several places.
    for (const auto& [column, row, light] : {std::tuple{10, 25, 0.1f}, {11, 25, 0.2f}, {30, 3, 0.4f}})
        top.at(column, row).light = Vec3(light);
    const MeshData assembled = gridded.assemble(0.01f);
    EXPECT_GT(assembled.triangleCount(), 40u);
    EXPECT_LT(assembled.triangleCount(), 400u) << "the even rest of the top must not stay cut into 1600 cells";
    for (const auto& [column, row] : {std::pair{10, 25}, {11, 25}, {30, 3}}) {
        const Vertex& spot = top.at(column, row);
        // The normal is compared as well, because vertices of other faces can share a position
        // with the top.
        const auto kept = std::find_if(assembled.vertices.begin(), assembled.vertices.end(), [&](const Vertex& v) {
            return glm::distance(v.position, spot.position) < 1e-4f && v.normal.y > 0.9f;
        });
        ASSERT_NE(kept, assembled.vertices.end()) << column << ", " << row;
        // Exact equality is intended: a kept corner carries the light of its own point, not a
        // blend.
        EXPECT_EQ(kept->light, spot.light);
    }
    EXPECT_EQ(cornersInsideEdges(assembled), 0);
    EXPECT_NEAR(area(assembled), area(floorSlab()), 1e-3f * area(floorSlab()));
    expectOutwardWinding(assembled);
}

TEST(FaceGrid, TrianglesThatMakeNoParallelogramStayAsTheyWere) {
    const MeshData& sphere = builtInMesh(MeshShape::Sphere);
    const MeshData& cylinder = builtInMesh(MeshShape::Cylinder);
    // A cell size of 0.1 is finer than the shapes' surfaces need to be cut at all, so an empty
    // list means that no pair qualified.
    const GriddedMesh round = gridFaces(sphere, {0.1f});
    // The sphere's rings narrow towards the poles: not one of its quads is a parallelogram.
    EXPECT_TRUE(round.faces.empty());
    EXPECT_EQ(round.rest.triangleCount(), sphere.triangleCount());
    EXPECT_NEAR(area(round.assemble(0.0f)), area(sphere), 1e-5f);
    // A cylinder's side is twelve rectangles; its caps are fans.
    const GriddedMesh tube = gridFaces(cylinder, {0.1f});
    EXPECT_EQ(tube.faces.size(), 12u);
    // What stays is the two caps of twelve triangles each; the side's 24 triangles went into the
    // twelve grids.
    EXPECT_EQ(tube.rest.triangleCount(), 24u);
    EXPECT_NEAR(area(tube.assemble(0.0f)), area(cylinder), 1e-4f);
}

}  // namespace
}  // namespace sl
