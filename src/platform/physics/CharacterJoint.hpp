#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sl {

/// A ball joint with limits between the rigid body on its object and `connectedBody`, at `anchor`
/// (in this object's local space): the joints of a ragdoll. The two bodies do not collide with
/// each other. Made when both bodies are in the world, dropped when either leaves.
class CharacterJoint final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "CharacterJoint";
    static void describe(ClassBuilder<CharacterJoint>& c);

    BehaviourRef<Rigidbody> connectedBody;
    Vec3 anchor{0.0f};
    /// The axis the limb twists about, in this object's local space.
    Vec3 axis{0.0f, 1.0f, 0.0f};
    /// Degrees the limb may swing off the axis, and twist about it.
    float swingLimit = 45.0f;
    float twistLimit = 30.0f;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
};

}  // namespace sl
