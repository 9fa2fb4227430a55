#pragma once

// The Bullet side of the physics layer. Only the physics layer's own sources include this file,
// so no Bullet header reaches the rest of the game.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/TriggerContacts.hpp"

namespace sl {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// The Bullet objects of one collider and what it last saw of its scene object.
struct ColliderBody {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  ///< a btRigidBody for kinematic and dynamic motion
    Collider::Motion motion = Collider::Motion::Static;
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    btTransform previous = btTransform::getIdentity();  ///< dynamic: the pose before the last step
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    int layer = 0;

    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
};

/// Bullet's pools of contact manifolds and collision algorithms, sized for the pairs a level
/// touches at once. The default of 4096 each is about 4.5 MB made resident at start; a world that
/// needs more takes the rest from the heap.
inline btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsLayers layersIn, PhysicsWorldDef defIn)
        : layers(std::move(layersIn)),
          def(defIn),
          configuration(collisionPools()),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(toBt(def.gravity));
    }

    /// Adds `body`'s object with the filter of layer `layer`.
    void add(ColliderBody& body, int layer) {
        const int group = static_cast<int>(layerBit(layer).bits);
        const int mask = static_cast<int>(layers.collisionMask(layer).bits);
        if (btRigidBody* rigid = body.rigid())
            world.addRigidBody(rigid, group, mask);
        else
            world.addCollisionObject(body.object.get(), group, mask);
        body.layer = layer;
    }
    void remove(ColliderBody& body) {
        if (btRigidBody* rigid = body.rigid())
            world.removeRigidBody(rigid);
        else
            world.removeCollisionObject(body.object.get());
    }
    /// Takes every joint on `rigid` out of the world before the body is freed, and disables it: that
    /// is how its owner learns to make it again once both bodies are back.
    void dropConstraints(btRigidBody& rigid) {
        while (rigid.getNumConstraintRefs() > 0) {
            btTypedConstraint* joint = rigid.getConstraintRef(0);
            world.removeConstraint(joint);
            joint->setEnabled(false);
        }
    }

    PhysicsLayers layers;
    PhysicsWorldDef def;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<Collider*> colliders;
    TriggerContacts triggers;
    double accumulator = 0.0;
    int stepsLastFrame = 0;
};

/// The collider a Bullet object stands for.
inline Collider* colliderOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

/// Fills `hit` from what Bullet reported.
void fillHit(RayHit& hit, const btCollisionObject* object, const btVector3& point, const btVector3& normal,
             float distance);

/// The nearest hit of a convex sweep: skips `ignore`, triggers, layers outside `mask` and surfaces
/// the motion leaves or glides along (so a shape resting on a surface can slide over it).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, LayerMask layerMask, const btCollisionObject* ignored)
        : ClosestConvexResultCallback(from, to), mask(layerMask), ignore(ignored), motion(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != ignore && object->hasContactResponse() &&
               (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask.bits) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(motion) >= -1e-6f * motion.length()) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    LayerMask mask;
    const btCollisionObject* ignore;
    btVector3 motion;
};

}  // namespace sl
