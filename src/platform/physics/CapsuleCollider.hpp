#pragma once

#include <array>

#include "platform/physics/Collider.hpp"

namespace sl {

/// The local axis a capsule runs along.
enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::array names{"X", "Y", "Z"};
};

/// A capsule of `radius` and `height` (end to end; below twice the radius it is a ball) along
/// `direction`, around `center`.
class CapsuleCollider final : public Collider {
public:
    static constexpr std::string_view kClassName = "CapsuleCollider";
    static void describe(ClassBuilder<CapsuleCollider>& c);

    ColliderShape shape() const override;
    /// The radius in local units.
    float radius() const { return radius_; }
    /// End to end, caps included, in local units.
    float height() const { return height_; }
    /// Resizes the capsule at once.
    void setSize(float radius, float height);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace sl
