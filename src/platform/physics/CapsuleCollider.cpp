/*
 * Hands the capsule's radius, height and axis index to the base collider, which builds the Bullet
 * shape from them; a resize takes the collider out of the world and joins it again.
 */
#include "platform/physics/CapsuleCollider.hpp"

namespace sl {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    describeCollider(c);
    c.field("radius", &CapsuleCollider::radius_);
    c.field("height", &CapsuleCollider::height_);
    c.field("direction", &CapsuleCollider::direction_);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    // Relies on the enum's order: X, Y, Z become 0, 1, 2, which makeCapsule switches on.
    s.axis = static_cast<int>(direction_);
    return s;
}

void CapsuleCollider::setSize(float radius, float height) {
    radius_ = radius;
    height_ = height;
    rebuild();
}

}  // namespace sl
