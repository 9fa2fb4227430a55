#pragma once

#include "platform/physics/Collider.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

/// Which sides of the capsule touched something during the last `Move`.
struct CollisionFlags {
    bool below = false;  ///< stood on walkable ground
    bool sides = false;  ///< ran into a wall or a slope too steep to walk
    bool above = false;  ///< struck a ceiling while rising
};

/// An upright capsule that walks its object through the world: `Move` sweeps it, slides it along
/// what it strikes, steps up ledges no higher than `stepOffset`, walks slopes up to `slopeLimit`
/// degrees and slides down steeper ones. It is itself a collider that rays strike. Only its own
/// `Move` moves it (besides its object being placed); forces do not.
class CharacterController final : public Collider {
public:
    static constexpr std::string_view kClassName = "CharacterController";
    static void describe(ClassBuilder<CharacterController>& c);

    ColliderShape shape() const override;

    /// Moves by `motion` (world units) this frame and returns what the capsule touched. Without a
    /// physics world the object simply moves by `motion`.
    CollisionFlags Move(const Vec3& motion);
    /// True when the last `Move` ended on walkable ground.
    bool isGrounded() const { return flags_.below; }
    /// What the last `Move` touched.
    const CollisionFlags& collisionFlags() const { return flags_; }
    /// The distance the last `Move` really went, over that frame's time; zero at a frame time of 0.
    const Vec3& velocity() const { return velocity_; }

    /// The capsule's radius.
    float radius() const { return radius_; }
    /// Changes the radius at once.
    void setRadius(float radius);
    /// The capsule's height, end to end.
    float height() const { return height_; }
    /// Changes the capsule's height at once (crouching); the capsule keeps its `center`.
    void setHeight(float height);
    /// The highest ledge a walk on the ground steps onto.
    float stepOffset() const { return stepOffset_; }
    /// The steepest walkable slope, in degrees from level.
    float slopeLimit() const { return slopeLimit_; }
    /// The gap the capsule keeps to what it touches.
    float skinWidth() const { return skinWidth_; }

    /// The world point at the bottom of the capsule.
    Vec3 bottom() const;
    /// Whether a capsule of `height`, standing on this capsule's bottom, would strike nothing on a
    /// layer the controller collides with (the headroom test before standing up).
    bool capsuleFits(float height) const;

protected:
    Motion motion() const override { return Motion::Kinematic; }

private:
    enum class Phase { Rise, Walk, Fall };
    struct Sweep {
        bool hit = false;
        float distance = 0.0f;
        Vec3 normal{0.0f};
        Vec3 point{0.0f};
    };

    /// Sweeps the capsule from `from` by `motion` against the layers it collides with.
    Sweep sweep(const Vec3& from, const Vec3& motion) const;
    /// Moves the capsule's centre from `from` by `motion`, sliding along what it strikes, and
    /// returns where it ends.
    Vec3 slide(Vec3 from, Vec3 motion, Phase phase, float groundProbe = 0.0f);
    bool walkable(const Vec3& normal) const;
    Vec3 bodyCenter() const;
    float scaledRadius() const;
    float scaledHalfHeight() const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    CollisionFlags flags_;
    Vec3 velocity_{0.0f};
};

}  // namespace sl
