/*
 * Steps the Bullet world at a fixed rate and answers ray, sweep and overlap queries against it. A
 * frame first brings the bodies to their objects, then runs whole steps from the accumulated time,
 * then writes blended poses back to the objects, and updates the triggers last. Ray and sphere
 * casts share one preparation of direction and length, and pass their nearest result through
 * fillHit, which turns Bullet's data into engine terms. The queries do not sync transforms
 * themselves, so they see the bodies where the last sync or step left them.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletWorld.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ShapeOverlap.hpp"

namespace sl {
namespace {

// Rays as long as this stand for "no limit"; Bullet misbehaves with infinite ends.
constexpr float kLongestRay = 100000.0f;

// The broadphase filter group is matched against the mask as a set of layer bits. Objects without
// contact response, as triggers are, let the ray through.
bool takesRays(const btBroadphaseProxy* proxy, LayerMask mask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask.bits) != 0 && object->hasContactResponse();
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, LayerMask layerMask)
        : ClosestRayResultCallback(from, to), mask(layerMask) {}
    // Replaces Bullet's own group and mask test, so the layer collision matrix has no say in what
    // a ray strikes.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return takesRays(proxy, mask); }
    LayerMask mask;
};

// The nearest hit whose object the filter does not pass through; Bullet reports hits in no order.
template <class Filter>
struct NearestKeptRay : btCollisionWorld::ClosestRayResultCallback {
    NearestKeptRay(const btVector3& from, const btVector3& to, LayerMask layerMask, const Filter& passThrough)
        : ClosestRayResultCallback(from, to), mask(layerMask), filter(passThrough) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return takesRays(proxy, mask); }
    // The returned fraction is where Bullet may cut the ray short. For a passed-through object it
    // stays at the nearest kept hit, so things behind that object are still found: with a hit at
    // 0.2 filtered out and one at 0.5 kept, the result is 0.5. The distance test comes first,
    // which spares the filter call for hits that could not win.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (filter(colliderOf(result.m_collisionObject)->gameObject())) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    LayerMask mask;
    // Held by reference, so the callable must outlive the ray test.
    const Filter& filter;
};

std::vector<Collider*> overlap(btCollisionWorld& world, const btCollisionShape& shape, const btTransform& pose,
                               LayerMask mask, TriggerHits triggers) {
    std::vector<Collider*> found;
    gatherTouching(world, shape, pose, {.layers = mask, .triggers = triggers}, found);
    return found;
}

// The ray's unit direction and clamped length; false for a ray that cannot strike anything.
bool prepareRay(const Vec3& direction, float maxDistance, Vec3& unit, float& length) {
    const float size = glm::length(direction);
    // The negated comparisons also refuse NaN, which fails every comparison. An infinite
    // maxDistance is accepted and cut to kLongestRay below.
    if (!(size > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(size)) return false;
    unit = direction / size;
    length = std::min(maxDistance, kLongestRay);
    return true;
}

}  // namespace

// Expects an object that belongs to a collider, because the collider is used without a null check.
// A normal of zero length stays zero instead of being divided by its length.
void fillHit(RayHit& hit, const btCollisionObject* object, const btVector3& point, const btVector3& normal,
             float distance) {
    Collider* collider = colliderOf(object);
    const GameObject& owner = collider->gameObject();
    hit.collider = collider;
    hit.point = toVec3(point);
    const float size = normal.length();
    hit.normal = size > 0.0f ? toVec3(normal / size) : Vec3(0.0f);
    hit.distance = distance;
    hit.tag = owner.tag();
    hit.name = owner.name();
    hit.gameObject = owner.ref();
    hit.rigidbody = collider->attachedRigidbody();
}

PhysicsWorld::PhysicsWorld(PhysicsLayers layers, PhysicsWorldDef def)
    : impl_(std::make_unique<Impl>(std::move(layers), def)) {}

PhysicsWorld::~PhysicsWorld() {
    // Relies on leave() taking the collider off this list, which is why the loop asks for the last
    // entry afresh each time instead of iterating. It runs in the destructor's body, while impl_
    // still exists.
    while (!impl_->colliders.empty())
        impl_->colliders.back()->leave();
}

const PhysicsWorldDef& PhysicsWorld::def() const {
    return impl_->def;
}

const PhysicsLayers& PhysicsWorld::layers() const {
    return impl_->layers;
}

int PhysicsWorld::stepsLastFrame() const {
    return impl_->stepsLastFrame;
}

void PhysicsWorld::syncTransforms() {
    for (Collider* collider : impl_->colliders)
        collider->followObject();
}

// The fixed time step must be above 0, since the blend factor is divided by it. A frame that runs
// no step still syncs, writes poses and updates the triggers.
void PhysicsWorld::advance(double scaledDeltaTime) {
    Impl& impl = *impl_;
    const double step = impl.def.fixedTimeStep;
    syncTransforms();
    impl.accumulator += std::max(scaledDeltaTime, 0.0);
    impl.stepsLastFrame = 0;
    while (impl.accumulator >= step && impl.stepsLastFrame < impl.def.maxStepsPerFrame) {
        // Repeated before every step, so that after the last one the remembered pose is exactly
        // one step old, as the blend in writePose needs.
        for (Collider* collider : impl.colliders)
            collider->rememberPose();
        // With 0 as the substep limit, Bullet advances by exactly the time given, as one step, and
        // leaves the accumulating to this loop.
        impl.world.stepSimulation(static_cast<btScalar>(step), 0, static_cast<btScalar>(step));
        impl.accumulator -= step;
        ++impl.stepsLastFrame;
    }
    // Time beyond the step limit is dropped rather than owed to later frames.
    if (impl.accumulator >= step) impl.accumulator = std::fmod(impl.accumulator, step);
    const auto alpha = static_cast<float>(impl.accumulator / step);
    for (Collider* collider : impl.colliders)
        collider->writePose(alpha);
    // Comes after the poses are written and outside the loops over the colliders, because it calls
    // into behaviours.
    impl.triggers.update(impl);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit,
                           LayerMask mask) const {
    Vec3 unit;
    float length;
    if (!prepareRay(direction, maxDistance, unit, length)) return false;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * length);
    ClosestRay result(from, to, mask);
    impl_->world.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    // The fraction runs from 0 to 1 along the clamped ray, so 0.25 of a length of 20 is a distance
    // of 5. `hit` is left untouched when nothing is struck.
    fillHit(hit, result.m_collisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
            result.m_closestHitFraction * length);
    return true;
}

bool PhysicsWorld::raycastFiltered(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit,
                                   LayerMask mask, const RayFilter& filter) const {
    Vec3 unit;
    float length;
    if (!prepareRay(direction, maxDistance, unit, length)) return false;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * length);
    const auto passes = [&filter](const GameObject& struck) { return filter.passes(filter.call, struck); };
    NearestKeptRay result(from, to, mask, passes);
    impl_->world.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    fillHit(hit, result.m_collisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
            result.m_closestHitFraction * length);
    return true;
}

// The distance reported is how far the sphere's centre travels before contact, not how far away
// the contact point is: a radius of 0.5 swept straight at a wall 10 away gives about 9.5.
bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RayHit& hit,
                              LayerMask mask) const {
    Vec3 unit;
    float length;
    if (!prepareRay(direction, maxDistance, unit, length) || !(radius > 0.0f)) return false;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + unit * length));
    SweepCallback result(from.getOrigin(), to.getOrigin(), mask, nullptr);
    impl_->world.convexSweepTest(&sphere, from, to, result);
    if (!result.hasHit()) return false;
    fillHit(hit, result.m_hitCollisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
            result.m_closestHitFraction * length);
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   TriggerHits triggers) const {
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    return overlap(impl_->world, sphere, btTransform(btQuaternion::getIdentity(), toBt(center)), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                LayerMask mask, TriggerHits triggers) const {
    // Testing the smallest half extent covers all three, and the same value then limits the
    // margin.
    const float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    if (!(thinnest > 0.0f)) return {};
    btBoxShape box(toBt(halfExtents));
    // Bullet keeps a box's rounded margin inside its extents, so a thin box needs a thinner one.
    box.setMargin(std::min(box.getMargin(), thinnest));
    return overlap(impl_->world, box, btTransform(toBt(glm::normalize(rotation)), toBt(center)), mask, triggers);
}

}  // namespace sl
