/*
 * Describes a box to the physics code by half its size, and rebuilds when the size is set.
 */
#include "platform/physics/BoxCollider.hpp"

namespace sl {

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    describeCollider(c);
    c.field("size", &BoxCollider::size_);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // Size (2, -4, 6) gives (1, 2, 3).
    s.halfExtents = glm::abs(size_) * 0.5f;
    return s;
}

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    rebuild();
}

}  // namespace sl
