/*
 * Keeps one collider's Bullet object in step with its scene object. Joining builds a shape and an
 * object from shape() and motion(); leaving takes them out and frees them, and a change to either
 * goes through both by way of rebuild(). Poses flow two ways: followObject() pushes a moved scene
 * object into Bullet, and writePose() brings a simulated body back. The position, rotation and
 * scale kept in body_ are what both sides last agreed on. body_ and world_ are set and cleared
 * together.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BulletWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sl {
namespace {

// Column lengths carry no sign, so an object mirrored with scale (-2, 1, 1) gives (2, 1, 1).
Vec3 worldScale(const GameObject& object) {
    const glm::mat4 m = object.localToWorld();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

// A sphere stays round: it takes the largest axis of a stretched object.
btVector3 scalingFor(ColliderShape::Kind kind, const Vec3& scale) {
    if (kind == ColliderShape::Kind::Sphere) {
        const float s = std::max({scale.x, scale.y, scale.z});
        return {s, s, s};
    }
    return toBt(scale);
}

std::unique_ptr<btCollisionShape> makeCapsule(const ColliderShape& s) {
    const float cylinder = std::max(s.height - 2.0f * s.radius, 0.0f);
    switch (s.axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
}

// Builds the Bullet shape of `s` into `body`; false (and a logged error naming `who`) when the
// geometry cannot make one.
bool buildShape(const ColliderShape& s, ColliderBody& body, const std::string& who) {
    body.kind = s.kind;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            body.shape = std::make_unique<btBoxShape>(toBt(glm::abs(s.halfExtents)));
            return true;
        case ColliderShape::Kind::Sphere: body.shape = std::make_unique<btSphereShape>(std::abs(s.radius)); return true;
        case ColliderShape::Kind::Capsule: body.shape = makeCapsule(s); return true;
        case ColliderShape::Kind::Mesh: break;
    }
    if (s.triangles.size() < 3) {
        Log::error("MeshCollider on " + who + ": no triangles, so it stays out of the physics world");
        return false;
    }
    if (s.triangles.size() % 3 != 0)
        Log::warning("MeshCollider on " + who + ": " + std::to_string(s.triangles.size() % 3) +
                     " corners left over after the last whole triangle are ignored");
    body.mesh = std::make_unique<btTriangleMesh>();
    // Steps by whole triangles: 7 corners give triangles at 0 and 3, and the corner at 6 is left
    // out.
    for (std::size_t i = 0; i + 2 < s.triangles.size(); i += 3)
        body.mesh->addTriangle(toBt(s.triangles[i]), toBt(s.triangles[i + 1]), toBt(s.triangles[i + 2]));
    // The shape reads the triangles through this pointer, so the mesh must outlive it;
    // ColliderBody declares mesh before shape, which destroys it after.
    body.shape = std::make_unique<btBvhTriangleMeshShape>(body.mesh.get(), true);
    return true;
}

// `settings` is read only for dynamic motion, which Collider::motion() reports only when an
// enabled Rigidbody is attached.
std::unique_ptr<btCollisionObject> makeObject(const ColliderBody& body, const Rigidbody* settings) {
    btCollisionShape* shape = body.shape.get();
    if (body.motion == Collider::Motion::Static) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        return object;
    }
    if (body.motion == Collider::Motion::Kinematic) {
        auto rigid = std::make_unique<btRigidBody>(0.0f, nullptr, shape);
        // Bullet takes a body of mass 0 as static; this flag marks it as one that is moved from
        // outside, and it must not fall asleep between moves.
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
        return rigid;
    }
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(settings->mass(), inertia);
    btRigidBody::btRigidBodyConstructionInfo info(settings->mass(), nullptr, shape, inertia);
    return std::make_unique<btRigidBody>(info);
}

}  // namespace

Collider::Collider() = default;

// The triggers must be told before leave(), which clears world_. A collider already out of the
// world skips both steps.
Collider::~Collider() {
    if (world_) world_->impl().triggers.forget(*this);
    leave();
}

void Collider::setCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    rebuild();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    rebuild();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rigidbody = gameObject().getComponent<Rigidbody>();
    // A disabled Rigidbody counts as none, so its colliders become static.
    return rigidbody && rigidbody->enabled() ? rigidbody : nullptr;
}

Collider::Motion Collider::motion() const {
    const Rigidbody* rigidbody = attachedRigidbody();
    if (!rigidbody) return Motion::Static;
    // A body simulates one shape, its object's first collider; any other rides along.
    if (rigidbody->isKinematic() || rigidbody->collider() != this) return Motion::Kinematic;
    return Motion::Dynamic;
}

void Collider::onEnable() {
    if (PhysicsWorld* world = engine().service<PhysicsWorld>()) join(*world);
}

void Collider::onDisable() {
    // Its touches end while both sides are still whole, so the other side hears of it.
    if (world_) world_->impl().triggers.depart(*this);
    leave();
}

void Collider::rebuild() {
    // Also retries a collider whose last build failed (a mesh with no triangles yet).
    PhysicsWorld* world = world_ ? world_ : engine().service<PhysicsWorld>();
    // The world was picked above because this call clears world_. It also disables any joints on
    // the body, whose owners then have to make them again.
    leave();
    if (world && isActiveAndEnabled()) join(*world);
}

void Collider::refreshMotion() {
    if (body_ && body_->motion != motion()) rebuild();
}

// Expects a collider that is in no world. If the shape cannot be built, body_ and world_ stay
// null, so a later rebuild() can try again.
void Collider::join(PhysicsWorld& world) {
    auto body = std::make_unique<ColliderBody>();
    if (!buildShape(shape(), *body, gameObject().path())) return;
    body->motion = motion();
    if (body->kind == ColliderShape::Kind::Mesh && body->motion == Motion::Dynamic) {
        // Bullet cannot simulate a concave mesh; keep it solid and let its object move it.
        Log::warning("MeshCollider on " + gameObject().path() +
                     ": a triangle mesh cannot be dynamic; it moves "
                     "kinematically");
        body->motion = Motion::Kinematic;
    }
    const Rigidbody* settings = attachedRigidbody();
    body->object = makeObject(*body, settings);
    body->object->setUserPointer(this);
    if (isTrigger_)
        body->object->setCollisionFlags(body->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body_ = std::move(body);
    world_ = &world;
    // Needs body_ set, and comes before add() so that the object enters the broadphase with its
    // true scale and place.
    takeObjectPose();
    world.impl().add(*body_, gameObject().layer());
    world.impl().colliders.push_back(this);
    if (settings) settings->applySettings();
}

// The order matters, since Bullet holds raw pointers: joints go first, then the object, and only
// then is the memory freed. A second call finds world_ null and does nothing.
void Collider::leave() {
    if (!world_) return;
    PhysicsWorld::Impl& impl = world_->impl();
    if (body_) {
        if (btRigidBody* rigid = body_->rigid()) impl.dropConstraints(*rigid);
        impl.remove(*body_);
    }
    std::erase(impl.colliders, this);
    body_.reset();
    world_ = nullptr;
}

void Collider::takeObjectPose() {
    ColliderBody& body = *body_;
    const GameObject& object = gameObject();
    const Vec3 scale = worldScale(object);
    // body.scale starts at 1, as a new shape's scaling does.
    if (scale != body.scale || body.kind == ColliderShape::Kind::Sphere) {
        body.shape->setLocalScaling(scalingFor(body.kind, scale));
        body.scale = scale;
    }
    body.position = object.position();
    body.rotation = object.rotation();
    // Bullet's origin is the collider's centre, not the object's. An unturned object at (5, 0, 0)
    // with scale 2 and center (0, 1, 0) puts it at (5, 2, 0).
    const Vec3 origin = body.position + body.rotation * (center_ * body.scale);
    const btTransform pose(toBt(body.rotation), toBt(origin));
    if (btRigidBody* rigid = body.rigid()) {
        rigid->setCenterOfMassTransform(pose);
        // Wakes a sleeping body, which would otherwise hang where it was placed.
        rigid->activate(true);
    } else {
        body.object->setWorldTransform(pose);
    }
    // Without this, writePose() would blend from the old place and smear a teleport.
    body.previous = pose;
}

void Collider::followObject() {
    ColliderBody& body = *body_;
    const GameObject& object = gameObject();
    PhysicsWorld::Impl& impl = world_->impl();
    // Bullet takes the layer filter only when an object is added, so a new layer means adding it
    // again.
    if (object.layer() != body.layer) {
        impl.remove(body);
        impl.add(body, object.layer());
    }
    if (object.position() == body.position && object.rotation() == body.rotation && worldScale(object) == body.scale)
        return;
    takeObjectPose();
    // Refreshes the bounds now, so queries made before the next step find the object at its new
    // place.
    impl.world.updateSingleAabb(body.object.get());
}

void Collider::rememberPose() {
    if (body_->motion == Motion::Dynamic) body_->previous = body_->object->getWorldTransform();
}

// Blends the last two steps' poses: at alpha 0.25, a body that went from x = 2 to x = 3 is shown
// at 2.25.
void Collider::writePose(float alpha) {
    ColliderBody& body = *body_;
    if (body.motion != Motion::Dynamic) return;
    const btTransform& now = body.object->getWorldTransform();
    const Vec3 origin = toVec3(body.previous.getOrigin().lerp(now.getOrigin(), alpha));
    const Quat rotation = toQuat(body.previous.getRotation().slerp(now.getRotation(), alpha));
    GameObject& object = gameObject();
    // Rotation goes first, because the centre offset below is turned by the rotation the object
    // reads back.
    object.setRotation(rotation);
    object.setPosition(origin - object.rotation() * (center_ * body.scale));
    // What the object now reads back, so the next frame can tell a teleport from this write. The
    // scale too: a turned transform reads its scale back a rounding off, which is no teleport.
    body.position = object.position();
    body.rotation = object.rotation();
    body.scale = worldScale(object);
}

// `bodyPosition` is the collider's centre, so the offset is taken off to place the object. Taking
// the pose back at once keeps the next followObject() from seeing this as an outside move.
void Collider::placeBodyAt(const Vec3& bodyPosition) {
    ColliderBody& body = *body_;
    GameObject& object = gameObject();
    object.setPosition(bodyPosition - object.rotation() * (center_ * body.scale));
    takeObjectPose();
    world_->impl().world.updateSingleAabb(body.object.get());
}

}  // namespace sl
