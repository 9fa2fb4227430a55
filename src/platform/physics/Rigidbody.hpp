#pragma once

#include <algorithm>
#include <array>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

class btRigidBody;

namespace sl {

class Collider;

/// How a force call acts.
enum class ForceMode {
    Force,           ///< newtons, spread over the next fixed step
    Impulse,         ///< newton-seconds, at once
    Acceleration,    ///< like Force, whatever the mass
    VelocityChange,  ///< like Impulse, whatever the mass
};

template <>
struct EnumNames<ForceMode> {
    static constexpr std::array names{"Force", "Impulse", "Acceleration", "VelocityChange"};
};

/// Makes the collider on its object a simulated body: dynamic (moved by gravity, contacts and
/// forces, writing an interpolated pose to its object every frame) or kinematic (moved by its
/// object, pushing dynamic bodies). Force calls on a body outside a world (no collider, no world,
/// kinematic) do nothing. Forces act on the next fixed step.
class Rigidbody final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Rigidbody";
    static constexpr float kMinimumMass = 0.001f;

    static void describe(ClassBuilder<Rigidbody>& c);

    /// The mass in kilograms, never below 0.001.
    float mass() const { return std::max(mass_, kMinimumMass); }
    /// Sets the mass (kilograms; values below 0.001 are taken as 0.001).
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    /// A kinematic body follows its object; a dynamic one is simulated. Takes effect at once.
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    /// Whether the world's gravity pulls the body.
    void setUseGravity(bool use);
    /// Linear drag per second: 0 none; the velocity falls by the factor exp(-drag) each second.
    float drag() const { return drag_; }
    void setDrag(float drag);

    /// World-space velocity in units per second; zero outside a world.
    Vec3 velocity() const;
    /// Sets the world-space velocity of a dynamic body in a world.
    void setVelocity(const Vec3& velocity);
    /// World-space angular velocity in radians per second; zero outside a world.
    Vec3 angularVelocity() const;
    /// Sets the angular velocity of a dynamic body in a world.
    void setAngularVelocity(const Vec3& velocity);

    /// A force through the centre of mass, in world axes.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A force through the centre of mass, in the body's own axes.
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A torque in world axes.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A torque in the body's own axes.
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A force at world point `position`: it pushes and, off the centre, turns.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Collider* collider() const;
    /// The Bullet body while this one is dynamic and in a world, else null.
    btRigidBody* simulated() const;
    /// Applies `mode` to a force or torque: scaled by the mass for the mass-free modes.
    Vec3 scaled(const Vec3& amount, ForceMode mode) const;
    /// Re-applies mass, drag and gravity to the Bullet body, if there is one.
    void applySettings() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;

    friend class Collider;
};

}  // namespace sl
