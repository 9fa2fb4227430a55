/*
 * Produces the triangle list for a surface made from the collider's own corners or from a built-in
 * unit shape. The list is put together from the current fields each time shape() is called. The
 * setters therefore store their change first and call rebuild() last, so that the new Bullet
 * object comes from the new fields.
 */
#include "platform/physics/MeshCollider.hpp"

#include "platform/physics/ShapeTriangles.hpp"

namespace sl {
namespace {

// Corners run counterclockwise seen from outside, so normals point outward: the first three of the
// slope give (0, 1, -1), up and towards the low edge.
std::vector<Vec3> rampTriangles() {
    std::vector<Vec3> out;
    const Vec3 lowLeft{-0.5f, 0.0f, -0.5f};
    const Vec3 lowRight{0.5f, 0.0f, -0.5f};
    const Vec3 backLeft{-0.5f, 0.0f, 0.5f};
    const Vec3 backRight{0.5f, 0.0f, 0.5f};
    const Vec3 topLeft{-0.5f, 1.0f, 0.5f};
    const Vec3 topRight{0.5f, 1.0f, 0.5f};
    addQuad(out, lowLeft, topLeft, topRight, lowRight);                                  // the slope
    addQuad(out, lowLeft, lowRight, backRight, backLeft);                                // the base
    addQuad(out, backLeft, backRight, topRight, topLeft);                                // the back wall
    out.insert(out.end(), {lowLeft, backLeft, topLeft, lowRight, topRight, backRight});  // the sides
    return out;
}

}  // namespace

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    describeCollider(c);
    c.field("mesh", &MeshCollider::mesh_);
    c.field("triangles", &MeshCollider::triangles_);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    switch (mesh_) {
        case MeshKind::Triangles: s.triangles = triangles_; break;
        case MeshKind::Box: s.triangles = boxCorners(Vec3(0.5f)); break;
        case MeshKind::Plane:
            addQuad(s.triangles, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f});
            break;
        case MeshKind::Ramp: s.triangles = rampTriangles(); break;
    }
    return s;
}

// Leaves triangles_ untouched, so a later switch to MeshKind::Triangles brings the collider's own
// list back.
void MeshCollider::setMesh(MeshKind mesh) {
    mesh_ = mesh;
    rebuild();
}

void MeshCollider::setTriangles(std::vector<Vec3> corners) {
    mesh_ = MeshKind::Triangles;
    triangles_ = std::move(corners);
    rebuild();
}

}  // namespace sl
