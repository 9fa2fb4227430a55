#include "platform/physics/MeshCollider.hpp"

namespace sl {
namespace {

// Two triangles over the quad a-b-c-d, corners in order around it.
void addQuad(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

std::vector<Vec3> boxTriangles() {
    std::vector<Vec3> out;
    const float h = 0.5f;
    // Each face: the corner pattern of the face at +axis, mirrored for -axis.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-h, h}) {
            Vec3 c[4];
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const float su[4] = {-h, h, h, -h};
            const float sv[4] = {-h, -h, h, h};
            for (int i = 0; i < 4; ++i) {
                c[i][axis] = side;
                c[i][u] = su[i];
                c[i][v] = sv[i];
            }
            addQuad(out, c[0], c[1], c[2], c[3]);
        }
    }
    return out;
}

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
        case MeshKind::Box: s.triangles = boxTriangles(); break;
        case MeshKind::Plane:
            addQuad(s.triangles, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f});
            break;
        case MeshKind::Ramp: s.triangles = rampTriangles(); break;
    }
    return s;
}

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
