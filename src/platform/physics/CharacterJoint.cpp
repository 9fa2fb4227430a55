#include "platform/physics/CharacterJoint.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/BulletWorld.hpp"

namespace sl {
namespace {

// The Bullet body of the first collider on `object` while it is in a world, else null.
btRigidBody* worldBodyOf(const GameObject& object) {
    const Collider* collider = object.getComponent<Collider>();
    ColliderBody* body = collider ? collider->body() : nullptr;
    return body ? body->rigid() : nullptr;
}

bool simulated(const GameObject& object) {
    const Collider* collider = object.getComponent<Collider>();
    return collider && collider->body() && collider->body()->motion == Collider::Motion::Dynamic;
}

}  // namespace

void CharacterJoint::describe(ClassBuilder<CharacterJoint>& c) {
    c.field("connectedBody", &CharacterJoint::connectedBody);
    c.field("anchor", &CharacterJoint::anchor);
    c.field("axis", &CharacterJoint::axis);
    c.field("swingLimit", &CharacterJoint::swingLimit);
    c.field("twistLimit", &CharacterJoint::twistLimit);
}

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

bool CharacterJoint::connected() const {
    return joint_ && joint_->isEnabled();
}

void CharacterJoint::onEnable() {
    connect();
}

void CharacterJoint::onDisable() {
    disconnect();
}

void CharacterJoint::lateUpdate() {
    // A collider that left the world (to be rebuilt as simulated, say) disabled the joint on its way.
    if (joint_ && !joint_->isEnabled()) joint_.reset();
    connect();
}

void CharacterJoint::connect() {
    if (joint_) return;
    PhysicsWorld* world = engine().service<PhysicsWorld>();
    const Rigidbody* other = connectedBody.get();
    if (!world || !other) return;
    const GameObject& self = gameObject();
    btRigidBody* a = worldBodyOf(self);
    btRigidBody* b = worldBodyOf(other->gameObject());
    if (!a || !b || a == b || !(simulated(self) || simulated(other->gameObject()))) return;

    // One frame at the anchor, its x axis along the twist axis, seen from each body.
    const Vec3 twist = self.rotation() * axis;
    const float length = glm::length(twist);
    const Quat turn = length > 0.0f ? Quat(kRight, twist / length) : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const btTransform frame(toBt(turn), toBt(self.transformPoint(anchor)));
    auto joint = std::make_unique<btConeTwistConstraint>(*a, *b, a->getWorldTransform().inverse() * frame,
                                                         b->getWorldTransform().inverse() * frame);
    joint->setLimit(glm::radians(swingLimit), glm::radians(swingLimit), glm::radians(twistLimit));
    world->impl().world.addConstraint(joint.get(), true);
    joint_ = std::move(joint);
    world_ = world;
}

void CharacterJoint::disconnect() {
    // A disabled joint is out of the world already, taken by the collider that left.
    if (joint_ && joint_->isEnabled()) world_->impl().world.removeConstraint(joint_.get());
    joint_.reset();
    world_ = nullptr;
}

}  // namespace sl
