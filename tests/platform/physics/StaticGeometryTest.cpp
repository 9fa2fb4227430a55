// The level geometry handed to the navmesh builder: which colliders, where, and which way each
// triangle faces.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PhysicsTestSupport.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/ShapeTriangles.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/StaticGeometry.hpp"

namespace sl::test {
namespace {

using Triangle = std::array<Vec3, 3>;

// Turns exported geometry back into plain triangles and judges them by count, bounding box and
// facing. The exporter gives a flat list of coordinates plus indices, which trianglesOf resolves
// into corner points; boundsOf and normalOf then measure those and the expect helpers compare
// them. One test takes the shapes one at a time through placement, turning and scaling, others
// check the upward face and what the export leaves out, and the last feeds rounded shapes to the
// same helpers without a world.
std::vector<Triangle> trianglesOf(const StaticGeometry& g) {
    std::vector<Triangle> out;
    // Vertex i takes three floats starting at 3 * i, so index 4 reads elements 12 to 14. The
    // checked access throws on an index outside the list instead of reading past it.
    auto corner = [&](int index) {
        const auto i = static_cast<std::size_t>(index) * 3;
        return Vec3(g.vertices.at(i), g.vertices.at(i + 1), g.vertices.at(i + 2));
    };
    // Adding 2 to t, rather than subtracting from the size, keeps the loop from wrapping round on
    // an empty list and skips an incomplete last triangle.
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3)
        out.push_back({corner(g.indices[t]), corner(g.indices[t + 1]), corner(g.indices[t + 2])});
    return out;
}

// The direction follows the winding of the corners, so swapping two of them flips it. The result
// is not normalised: its length is twice the area, and zero for a collapsed triangle.
Vec3 normalOf(const Triangle& t) {
    return glm::cross(t[1] - t[0], t[2] - t[0]);
}

// Starts inside out so that the first point sets both corners. With no triangles it stays that
// way, and the comparison with expected corners fails rather than passing on nothing.
struct Bounds {
    Vec3 low{1e9f};
    Vec3 high{-1e9f};
};

Bounds boundsOf(const std::vector<Triangle>& triangles) {
    Bounds b;
    for (const Triangle& t : triangles)
        for (const Vec3& p : t) {
            b.low = glm::min(b.low, p);
            b.high = glm::max(b.high, p);
        }
    return b;
}

// Every triangle faces away from `inside`, a point within the solid.
void expectFacingOut(const std::vector<Triangle>& triangles, const Vec3& inside, const std::string& what) {
    for (const Triangle& t : triangles) {
        const Vec3 centroid = (t[0] + t[1] + t[2]) / 3.0f;
        // Comparing with a single inner point works because the shapes tested are convex. The
        // strict comparison also rejects collapsed triangles. A failure leaves only this helper,
        // so the calling test carries on.
        ASSERT_GT(glm::dot(normalOf(t), centroid - inside), 0.0f) << what << ": a triangle faces inward";
    }
}

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", axis " << i;
}

class StaticGeometryTest : public PhysicsTest {};

enum class Shape { Box, Ball, Capsule, MeshBox };

// A 2 x 4 x 6 box, a ball of radius 1, a capsule 3 long and 0.5 round along y, a unit mesh cube.
void addShape(Engine& engine, GameObject& o, Shape shape) {
    switch (shape) {
        case Shape::Box: engine.addBehaviour<BoxCollider>(o).setSize({2.0f, 4.0f, 6.0f}); break;
        case Shape::Ball: engine.addBehaviour<SphereCollider>(o).setRadius(1.0f); break;
        case Shape::Capsule: engine.addBehaviour<CapsuleCollider>(o).setSize(0.5f, 3.0f); break;
        case Shape::MeshBox: engine.addBehaviour<MeshCollider>(o).setMesh(MeshKind::Box); break;
    }
}

TEST_F(StaticGeometryTest, EachShapeComesOutWhereItStandsFacingOut) {
    struct Case {
        const char* what;
        Shape shape;
        Vec3 position, euler, scale;
        Vec3 low, high;
        std::size_t triangles;  ///< 0: the count is the polyhedron's own business
    };
    // Corners are worked from half sizes. The quarter turn swaps the box's x and z halves, 1 and
    // 3; the stretch makes them 1 * 2, 2 * 1 and 3 * 0.5; and the capsule, 3 long, reaches 1.5
    // each way along x once laid over.
    const Case cases[] = {
        {"box", Shape::Box, {1, 2, 3}, Vec3(0), Vec3(1), {0, 0, 0}, {2, 4, 6}, 12},
        {"box turned a quarter about up", Shape::Box, Vec3(0), {0, 90, 0}, Vec3(1), {-3, -2, -1}, {3, 2, 1}, 12},
        {"box on a stretched object", Shape::Box, Vec3(0), Vec3(0), {2, 1, 0.5f}, {-2, -2, -1.5f}, {2, 2, 1.5f}, 12},
        {"ball", Shape::Ball, {0, 5, 0}, Vec3(0), Vec3(1), {-1, 4, -1}, {1, 6, 1}, 0},
        {"capsule laid along x", Shape::Capsule, Vec3(0), {0, 0, 90}, Vec3(1), {-1.5, -.5, -.5}, {1.5, .5, .5}, 0},
        {"mesh cube doubled", Shape::MeshBox, Vec3(0), Vec3(0), Vec3(2), Vec3(-1), Vec3(1), 12},
    };
    for (const Case& c : cases) {
        GameObject& o = engine_.createObject(c.what);
        o.setActive(false);  // until its collider is set up
        o.setPosition(c.position);
        o.setEulerAngles(c.euler);
        o.setLocalScale(c.scale);
        addShape(engine_, o, c.shape);
        o.setActive(true);
        frames(1);
        const std::vector<Triangle> triangles = trianglesOf(exportStaticGeometry(world(), kAllLayers));
        if (c.triangles) {
            EXPECT_EQ(triangles.size(), c.triangles) << c.what;
        }
        const Bounds b = boundsOf(triangles);
        expectNear(b.low, c.low, std::string(c.what) + " low corner");
        expectNear(b.high, c.high, std::string(c.what) + " high corner");
        // Each of these shapes is symmetric about its middle, so the midpoint of the expected
        // corners lies inside it.
        expectFacingOut(triangles, (c.low + c.high) * 0.5f, c.what);
        engine_.destroy(o);
        // Finishes the destruction, so that the next case exports its own shape and not this one
        // as well.
        frames(1);
    }
}

TEST_F(StaticGeometryTest, TheTopOfABoxIsItsOnlyUpwardFace) {
    box("Step", {0.0f, 0.25f, 0.0f}, {2.0f, 0.5f, 2.0f});
    frames(1);
    int up = 0;
    for (const Triangle& t : trianglesOf(exportStaticGeometry(world(), kAllLayers))) {
        const Vec3 n = glm::normalize(normalOf(t));
        // Normals of the sides have y = 0 and of the bottom y = -1, so only the top gets through.
        // It stands at 0.25 + 0.5 / 2 = 0.5 and is made of two triangles.
        if (n.y < 0.99f) continue;
        ++up;
        for (const Vec3& p : t)
            EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    }
    EXPECT_EQ(up, 2);
}

TEST_F(StaticGeometryTest, OnlyStaticSolidsOnTheMaskComeOut) {
    constexpr int kOtherLayer = 9;
    // The boxes stand ten metres apart, so any that wrongly comes out shows in the bounds as well
    // as in the count.
    box("Kept", Vec3(0.0f), Vec3(1.0f));
    box("Other layer", {10.0f, 0.0f, 0.0f}, Vec3(1.0f), Vec3(0.0f), kOtherLayer);
    box("Trigger", {20.0f, 0.0f, 0.0f}, Vec3(1.0f)).getComponent<Collider>()->setTrigger(true);
    engine_.addBehaviour<Rigidbody>(box("Falling", {30.0f, 0.0f, 0.0f}, Vec3(1.0f)));
    // A kinematic body can still be moved by its object, so it must be left out just like the
    // falling one.
    engine_.addBehaviour<Rigidbody>(box("Lift", {40.0f, 0.0f, 0.0f}, Vec3(1.0f))).setKinematic(true);
    walker({50.0f, 0.0f, 0.0f});
    box("Hidden", {60.0f, 0.0f, 0.0f}, Vec3(1.0f)).setActive(false);
    frames(1);

    const std::vector<Triangle> kept =
        trianglesOf(exportStaticGeometry(world(), LayerMask{~layerBit(kOtherLayer).bits}));
    // One box is 12 triangles. Allowing every layer adds only the box on layer 9, for 24; the
    // trigger, both bodies, the walker and the hidden box stay out under either mask.
    EXPECT_EQ(kept.size(), 12u);
    expectNear(boundsOf(kept).high, Vec3(0.5f), "the kept box alone");
    EXPECT_EQ(trianglesOf(exportStaticGeometry(world(), kAllLayers)).size(), 24u) << "with the other layer";
    EXPECT_TRUE(exportStaticGeometry(world(), LayerMask{}).vertices.empty());
}

TEST(ShapeTrianglesTest, RoundedShapesRunAlongTheirAxisFacingOut) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Triangle> triangles;
        // The second argument is half the straight part, so the tip lies at 1.0 + 0.5 = 1.5 along
        // the axis and at the radius, 0.5, across it. The corners come three to a triangle with no
        // index list.
        const std::vector<Vec3> corners = roundedCorners(0.5f, 1.0f, axis);
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
            triangles.push_back({corners[i], corners[i + 1], corners[i + 2]});
        Vec3 high(0.5f);
        high[axis] = 1.5f;
        const std::string what = "axis " + std::to_string(axis);
        expectNear(boundsOf(triangles).high, high, what);
        expectNear(boundsOf(triangles).low, -high, what);
        expectFacingOut(triangles, Vec3(0.0f), what);
    }
}

}  // namespace
}  // namespace sl::test
