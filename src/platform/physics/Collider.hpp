#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/ColliderShape.hpp"

namespace sl {

class PhysicsWorld;
class Rigidbody;
struct ColliderBody;

/// A solid shape on a scene object, in the physics world while it is enabled and active and a
/// `PhysicsWorld` is provided to the engine (without one it is inert). It stands on its object's
/// layer and follows its object's transform, scale included; with a `Rigidbody` on the same object
/// the body moves the object instead. Rays and character controllers pass through triggers; a trigger
/// tells the behaviours on both objects when a collider starts and stops touching it.
class Collider : public Behaviour {
public:
    /// How a collider's pose is kept.
    enum class Motion {
        Static,     ///< follows its object, other bodies bounce off it
        Kinematic,  ///< follows its object and pushes dynamic bodies
        Dynamic,    ///< simulated; writes its pose to its object
    };

    ~Collider() override;

    /// The geometry in local space, before scale and centre.
    virtual ColliderShape shape() const = 0;
    /// The shape's offset from the object's origin, in local space.
    const Vec3& center() const { return center_; }
    /// Moves the shape's offset; takes effect at once.
    void setCenter(const Vec3& center);
    /// True for a trigger: no contacts, no rays.
    bool isTrigger() const { return isTrigger_; }
    /// A trigger takes no contacts and no rays; takes effect at once.
    void setTrigger(bool trigger);
    /// The enabled rigid body on this object, or null.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider is in a physics world.
    bool inWorld() const { return body_ != nullptr; }
    /// The Bullet side while in a world, else null; for the classes of the physics layer.
    ColliderBody* body() const { return body_.get(); }

protected:
    Collider();

    /// The fields every collider shares, for the classes' `describe`.
    template <class T>
    static void describeCollider(ClassBuilder<T>& c) {
        c.field("center", static_cast<Vec3 T::*>(&T::center_));
        c.field("isTrigger", static_cast<bool T::*>(&T::isTrigger_));
    }

    void onEnable() override;
    void onDisable() override;

    /// How this collider moves; by default decided by the rigid body on its object.
    virtual Motion motion() const;
    /// Builds the Bullet object again after a change of a shape field or of the rigid body.
    void rebuild();
    PhysicsWorld* world() const { return world_; }
    /// Moves the object so that the shape's origin lands on `bodyPosition`, and the shape with it.
    void placeBodyAt(const Vec3& bodyPosition);
    /// Static and kinematic: moves the body to the object if either moved. Dynamic: teleports the
    /// body when something other than physics moved the object.
    void followObject();

    Vec3 center_{0.0f};
    bool isTrigger_ = false;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void join(PhysicsWorld& world);
    void leave();
    /// Dynamic: remembers the pose before a step.
    void rememberPose();
    /// Dynamic: writes the pose `alpha` of the way from the previous step's to the last step's.
    void writePose(float alpha);
    /// Rebuilds when the rigid body on the object asks for other motion than the body has.
    void refreshMotion();
    void takeObjectPose();

    std::unique_ptr<ColliderBody> body_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace sl
