/*
 * Finds the colliders a shape touches in two stages. The broadphase offers the objects whose
 * bounds meet those of the query, and Candidates drops the unwanted ones by cheap checks before
 * running the exact test. shapesTouch chooses that test by shape kind: two convex shapes go
 * straight to GJK, while a convex shape and a mesh are compared triangle by triangle.
 */
#include "platform/physics/ShapeOverlap.hpp"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace sl {
namespace {

bool convexTouch(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    // The guess only gives GJK a direction to start from. Shapes that share an origin yield none,
    // so the x axis stands in.
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1.0f, 0.0f, 0.0f);
    // GJK measures the cores without their margins; no distance means the cores overlap already.
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) return true;
    // A sphere's core is its centre and its margin is its radius: two spheres of radius 0.5 touch
    // at 0.9 apart (0.9 <= 1.0) but not at 1.1.
    return result.distance <= a.getMargin() + b.getMargin();
}

// Tests a convex shape against the triangles of a mesh near it, until one touches.
struct TriangleTouch : btTriangleCallback {
    TriangleTouch(const btConvexShape& shape, const btTransform& poseInMesh) : convex(shape), pose(poseInMesh) {}
    void processTriangle(btVector3* corners, int, int) override {
        // The callback has no way to stop the walk over the mesh, so the triangles after a hit are
        // passed over here.
        if (touching) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // Bullet's default margin would thicken the surface and report touches too early.
        triangle.setMargin(0.0f);
        touching = convexTouch(convex, pose, triangle, btTransform::getIdentity());
    }
    const btConvexShape& convex;
    btTransform pose;
    bool touching = false;
};

bool meshTouch(const btConvexShape& convex, const btTransform& convexPose, const btConcaveShape& mesh,
               const btTransform& meshPose) {
    // In the mesh's own space, where its triangles are kept.
    const btTransform inMesh = meshPose.inverseTimes(convexPose);
    btVector3 low;
    btVector3 high;
    // Bounds in mesh space, so that they select the right triangles below.
    convex.getAabb(inMesh, low, high);
    TriangleTouch test(convex, inMesh);
    mesh.processAllTriangles(&test, low, high);
    return test.touching;
}

struct Candidates : btBroadphaseAabbCallback {
    Candidates(const btCollisionShape& queryShape, const btTransform& queryPose, const OverlapFilter& f,
               std::vector<Collider*>& found)
        : shape(queryShape), pose(queryPose), filter(f), out(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == filter.self) return true;
        // The object passes when its group shares a bit with the wanted layers: group 4 passes
        // mask 6 (4 & 6 = 4) but not mask 3.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & filter.layers.bits) == 0) return true;
        // TriggerContacts relies on this check to leave out other triggers, since its filter keeps
        // the default Skip.
        if (filter.triggers == TriggerHits::Skip && !object->hasContactResponse()) return true;
        Collider* collider = colliderOf(object);
        // TriggerContacts clears withStatic for a static trigger, so two static sides never form a
        // pair.
        if (!filter.withStatic && collider->body()->motion == Collider::Motion::Static) return true;
        if (shapesTouch(shape, pose, *object->getCollisionShape(), object->getWorldTransform()))
            out.push_back(collider);
        return true;
    }

    // References to the arguments of one gatherTouching call, so a Candidates must not outlive it.
    const btCollisionShape& shape;
    const btTransform& pose;
    const OverlapFilter& filter;
    std::vector<Collider*>& out;
};

}  // namespace

bool shapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                 const btTransform& poseB) {
    if (a.isConvex() && b.isConvex())
        return convexTouch(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
    if (a.isConvex() && b.isConcave())
        return meshTouch(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConcaveShape&>(b), poseB);
    if (a.isConcave() && b.isConvex())
        return meshTouch(static_cast<const btConvexShape&>(b), poseB, static_cast<const btConcaveShape&>(a), poseA);
    // Two concave shapes end here, as do kinds that are neither convex nor concave, such as
    // compounds.
    return false;
}

void gatherTouching(btCollisionWorld& world, const btCollisionShape& shape, const btTransform& pose,
                    const OverlapFilter& filter, std::vector<Collider*>& out) {
    btVector3 low;
    btVector3 high;
    shape.getAabb(pose, low, high);
    Candidates candidates(shape, pose, filter, out);
    world.getBroadphase()->aabbTest(low, high, candidates);
}

}  // namespace sl
