/*
 * Flattens the static colliders of a world into one list of world-space triangles.
 * exportStaticGeometry picks the colliders, cornersOf turns each Bullet shape into local corners,
 * and every corner is then moved by its object's pose and appended. Triangles share no vertices,
 * so the indices simply count up from 0 and the winding rests on corner order alone.
 */
#include "platform/physics/StaticGeometry.hpp"

#include "platform/physics/BulletWorld.hpp"
#include "platform/physics/ShapeTriangles.hpp"

namespace sl {
namespace {

// Gathers a triangle mesh's corners, already scaled, in its own order.
struct MeshCorners : btInternalTriangleIndexCallback {
    void internalProcessTriangleIndex(btVector3* triangle, int, int) override {
        for (int i = 0; i < 3; ++i)
            corners.push_back(toVec3(triangle[i]));
    }
    std::vector<Vec3> corners;
};

// The corners of `shape` in its own space, its scale applied, three per triangle.
std::vector<Vec3> cornersOf(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores a box's half extents shrunk by the margin, so it is added back to get
            // the full size.
            return boxCorners(toVec3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
        case SPHERE_SHAPE_PROXYTYPE:
            return roundedCorners(static_cast<const btSphereShape&>(shape).getRadius(), 0.0f, 1);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The half height covers the straight part without the caps, as roundedCorners
            // expects: radius 0.5 and half height 1 span 3 units.
            return roundedCorners(capsule.getRadius(), capsule.getHalfHeight(), capsule.getUpAxis());
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            const auto& mesh = static_cast<const btBvhTriangleMeshShape&>(shape);
            MeshCorners gathered;
            const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            mesh.getMeshInterface()->InternalProcessAllTriangles(&gathered, -everywhere, everywhere);
            return std::move(gathered.corners);
        }
        // Other shape kinds add no triangles.
        default: return {};
    }
}

}  // namespace

StaticGeometry exportStaticGeometry(const PhysicsWorld& world, LayerMask mask) {
    StaticGeometry out;
    for (const Collider* collider : world.impl().colliders) {
        const ColliderBody* body = collider->body();
        // The null check comes first because the later conditions read the body.
        if (!body || collider->isTrigger() || body->motion != Collider::Motion::Static || !mask.contains(body->layer))
            continue;
        const btTransform& pose = body->object->getWorldTransform();
        for (const Vec3& corner : cornersOf(*body->shape)) {
            const btVector3 p = pose * toBt(corner);
            // Taken before the corner is appended: with 6 floats stored, the next corner gets
            // index 2.
            out.indices.push_back(static_cast<int>(out.vertices.size() / 3));
            out.vertices.insert(out.vertices.end(), {p.x(), p.y(), p.z()});
        }
    }
    return out;
}

}  // namespace sl
