#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

struct RayHit;

/// Turns a shot into its effect: casts each ray from its own object along its forward axis bent
/// by a random spread, pushes the rigid body it strikes, draws a tracer from the current muzzle,
/// bleeds on "flesh", and on an agent's hit box sets the head-shot flag, sends "Damage" up the
/// struck object and hurts the hit box. The guns configure it and call it.
class raycastfire final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "raycastfire";
    static void describe(ClassBuilder<raycastfire>& c);

    /// The numbers a gun hands the firer when it is drawn.
    struct Ballistics {
        float range;
        float force;
        float damage;
        int projectilecount;
        float inaccuracy;
    };
    /// Takes a gun's numbers in place of its own.
    void configure(const Ballistics& b) {
        range = b.range;
        force = b.force;
        damage = b.damage;
        projectilecount = b.projectilecount;
        inaccuracy = b.inaccuracy;
    }

    /// Casts one ray of at most `range` against `mask`; a miss does nothing at all.
    void firebullet();
    /// `firebullet` `projectilecount` times, the count read again before each ray; agents hear the
    /// shot within `noiseRadius`.
    void fire();
    /// A strike of 3 units dealing 50 "Damage" to whatever it reaches, with an impact effect; no
    /// tracer, no head-shot test, no hit-box call.
    void fireMelee();

    /// Rays that have struck an agent's hit box so far (the HUD's hit marker watches it rise).
    int hitBoxHits() const { return hitBoxHits_; }

    float force = 500.0f;
    float damage = 50.0f;
    float range = 100.0f;
    LayerMask mask = kRaycastLayers;
    int projectilecount = 1;
    float inaccuracy = 0.1f;
    std::shared_ptr<const ObjectTemplate> lineprefab;
    ObjectRef currentmuzzle;
    std::shared_ptr<const ObjectTemplate> impactblood;
    std::shared_ptr<const ObjectTemplate> impactmelee;
    float noiseRadius = 40.0f;

private:
    /// The firer's forward bent by a random spread of up to `spread` on its up and right axes.
    Vec3 spreadDirection(float spread);
    /// A copy of `effect` at the hit point, its up along the surface, turned about it by a whole
    /// random number of degrees, as a child of the struck object.
    void placeImpact(const std::shared_ptr<const ObjectTemplate>& effect, const RayHit& hit);
    void drawTracer(const Vec3& to);

    int hitBoxHits_ = 0;
};

}  // namespace sl
