#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/Rigidbody.hpp"

class btTypedConstraint;

namespace sl {

class PhysicsWorld;

/// A ball joint with limits between the rigid body on its object and `connectedBody`, at `anchor`
/// (in this object's local space): the joints of a ragdoll. The two bodies do not collide with
/// each other. Made when both bodies are in the world and one of them is simulated (two bodies that
/// follow their objects have nothing to hold), dropped when either leaves.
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

    CharacterJoint();
    ~CharacterJoint() override;
    /// True while the joint holds the two bodies in the world.
    bool connected() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    /// Makes the joint when both bodies can take it; nothing while it holds them.
    void connect();
    void disconnect();

    std::unique_ptr<btTypedConstraint> joint_;
    PhysicsWorld* world_ = nullptr;  ///< where the joint was made
};

}  // namespace sl
