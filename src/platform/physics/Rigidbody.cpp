/*
 * Passes mass, damping, gravity, velocities and forces on to a Bullet body that is reached through
 * the Collider on the same object. Each call looks that body up afresh with simulated(), so no
 * pointer to it is kept here. Settings live in the fields and are pushed by applySettings, while a
 * change between dynamic, kinematic and static goes through the collider's refreshMotion. Calls
 * that change the Bullet body also wake it, because Bullet does not move sleeping bodies.
 */
#include "platform/physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletWorld.hpp"

namespace sl {
namespace {

bool isImpulse(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

}  // namespace

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
    c.field("mass", &Rigidbody::mass_);
    c.field("drag", &Rigidbody::drag_);
    c.field("angularDrag", &Rigidbody::angularDrag_);
    c.field("useGravity", &Rigidbody::useGravity_);
    c.field("isKinematic", &Rigidbody::isKinematic_);
}

Collider* Rigidbody::collider() const {
    return gameObject().getComponent<Collider>();
}

btRigidBody* Rigidbody::simulated() const {
    const Collider* c = collider();
    if (!c || !c->body_ || c->body_->motion != Collider::Motion::Dynamic) return nullptr;
    return c->body_->rigid();
}

void Rigidbody::onEnable() {
    if (Collider* c = collider()) c->refreshMotion();
}

void Rigidbody::onDisable() {
    // Deactivating the object takes its collider out anyway; only a disabled body turns static.
    if (Collider* c = collider(); c && gameObject().activeInHierarchy()) c->refreshMotion();
}

// Pushes all settings together, whichever one changed. A drag of 1 gives a damping of 1 - exp(-1)
// = 0.632, which leaves 0.368 of the velocity after a second. Both drags are clamped here as well,
// because values set through the described fields do not pass through setDrag.
void Rigidbody::applySettings() const {
    btRigidBody* body = simulated();
    if (!body) return;
    btVector3 inertia(0, 0, 0);
    // The inertia follows from shape and mass together, so a new mass needs a new inertia.
    body->getCollisionShape()->calculateLocalInertia(mass(), inertia);
    body->setMassProps(mass(), inertia);
    body->updateInertiaTensor();
    // Bullet's damping d keeps (1 - d) of the velocity per second.
    body->setDamping(1.0f - std::exp(-std::max(drag_, 0.0f)), 1.0f - std::exp(-std::max(angularDrag_, 0.0f)));
    if (useGravity_) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet takes an acceleration here and turns it into a force with the body's mass, set
        // above.
        body->setGravity(toBt(collider()->world()->def().gravity));
    } else {
        // The flag keeps Bullet from giving the body the world's gravity again, which would
        // overwrite the zero set below.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->activate(true);
}

void Rigidbody::setMass(float mass) {
    // The raw value is stored and mass() raises it when read. The floor matters because Bullet
    // treats a mass of 0 as a static body.
    mass_ = mass;
    applySettings();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // applySettings would not do here: it reaches only a body that is already dynamic, and this
    // call changes that very state.
    if (Collider* c = collider()) c->refreshMotion();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    applySettings();
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    applySettings();
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* body = simulated();
    return body ? toVec3(body->getLinearVelocity()) : Vec3(0.0f);
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (btRigidBody* body = simulated()) {
        body->setLinearVelocity(toBt(velocity));
        body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = simulated();
    return body ? toVec3(body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    if (btRigidBody* body = simulated()) {
        body->setAngularVelocity(toBt(velocity));
        body->activate(true);
    }
}

// Bullet divides a force by the mass, so multiplying first cancels it: an acceleration of 3 on a
// mass of 2 is sent as 6 and acts as 3.
Vec3 Rigidbody::scaled(const Vec3& amount, ForceMode mode) const {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? amount * mass() : amount;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = simulated();
    if (!body) return;
    const btVector3 amount = toBt(scaled(force, mode));
    if (isImpulse(mode))
        body->applyCentralImpulse(amount);
    else
        body->applyCentralForce(amount);
    body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(gameObject().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = simulated();
    if (!body) return;
    const btVector3 amount = toBt(scaled(torque, mode));
    if (isImpulse(mode))
        body->applyTorqueImpulse(amount);
    else
        body->applyTorque(amount);
    body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    AddTorque(gameObject().rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    btRigidBody* body = simulated();
    if (!body) return;
    const btVector3 amount = toBt(scaled(force, mode));
    // Bullet expects the point relative to the centre of mass, in world axes. An upward force of
    // 10 applied 2 units along x from the centre gives a torque of 20 about z.
    const btVector3 arm = toBt(position) - body->getCenterOfMassPosition();
    if (isImpulse(mode))
        body->applyImpulse(amount, arm);
    else
        body->applyForce(amount, arm);
    body->activate(true);
}

}  // namespace sl
