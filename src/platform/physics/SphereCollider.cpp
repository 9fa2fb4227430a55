/*
 * Adds a radius to the common collider fields and reports it as a sphere shape; setRadius applies
 * a change through rebuild().
 */
#include "platform/physics/SphereCollider.hpp"

namespace sl {

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
    describeCollider(c);
    c.field("radius", &SphereCollider::radius_);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

}  // namespace sl
