#pragma once

#include "platform/physics/Collider.hpp"

namespace sl {

/// A box of `size` (edge lengths in local units) around `center`.
class BoxCollider final : public Collider {
public:
    static constexpr std::string_view kClassName = "BoxCollider";
    static void describe(ClassBuilder<BoxCollider>& c);

    ColliderShape shape() const override;
    /// Edge lengths in local units.
    const Vec3& size() const { return size_; }
    /// Resizes the box at once; negative edges count as positive.
    void setSize(const Vec3& size);

private:
    Vec3 size_{1.0f};
};

}  // namespace sl
