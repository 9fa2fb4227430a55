#pragma once

#include "platform/physics/Collider.hpp"

namespace sl {

/// A ball of `radius` around `center`.
class SphereCollider final : public Collider {
public:
    static constexpr std::string_view kClassName = "SphereCollider";
    static void describe(ClassBuilder<SphereCollider>& c);

    ColliderShape shape() const override;
    /// The radius in local units.
    float radius() const { return radius_; }
    /// Resizes the ball at once.
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace sl
