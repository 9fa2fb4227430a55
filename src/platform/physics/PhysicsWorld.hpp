#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/PhysicsLayers.hpp"
#include "platform/physics/RayHit.hpp"

namespace sl {

class Collider;
class GameObject;

/// Whether a query finds trigger colliders too.
enum class TriggerHits { Skip, Include };

/// How a physics world steps.
struct PhysicsWorldDef {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    double fixedTimeStep = 1.0 / 50.0;
    /// Steps beyond this many in one frame are dropped, so a long frame cannot snowball.
    int maxStepsPerFrame = 4;
};

/// The simulated world of one run: every enabled collider of the loaded scenes, stepped at a fixed
/// rate. Colliders join it from their `onEnable` and leave it in their `onDisable`, so it survives
/// scene loads. Queries see colliders where their objects stood at the last `advance` (or
/// `syncTransforms`), and a collider moved by a character controller at once.
class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsLayers layers = {}, PhysicsWorldDef def = {});
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    /// Colliders still in the world are detached; they then act as if no world existed.
    ~PhysicsWorld();

    /// One frame of `scaledDeltaTime` seconds: colliders follow their objects, then as many fixed
    /// steps run as the accumulated time allows (none at a time scale of 0), then dynamic bodies
    /// write their poses, interpolated between the last two steps, to their objects; last, the
    /// triggers send their enter and exit calls for what touches them now.
    void advance(double scaledDeltaTime);
    /// Moves every static and kinematic collider to its object's transform now.
    void syncTransforms();
    /// Fixed steps the last `advance` ran.
    int stepsLastFrame() const;
    /// How the world steps.
    const PhysicsWorldDef& def() const;
    /// The layer names and collision matrix.
    const PhysicsLayers& layers() const;

    /// The nearest collider (triggers aside) on a layer of `mask` along the ray from `origin` in
    /// `direction` (any length but 0) within `maxDistance`; false when none.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit,
                 LayerMask mask = kRaycastLayers) const;
    /// The nearest collider the same ray strikes whose object `passThrough` (a call on a
    /// `const GameObject&`) does not let it pass; false when none. Builds no list of hits, so the
    /// rays cast every frame allocate nothing.
    template <class PassThrough>
    bool raycastFirst(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit, LayerMask mask,
                      const PassThrough& passThrough) const {
        const RayFilter filter{&passThrough, [](const void* call, const GameObject& struck) {
                                   return (*static_cast<const PassThrough*>(call))(struck);
                               }};
        return raycastFiltered(origin, direction, maxDistance, hit, mask, filter);
    }
    /// The nearest collider a sphere of `radius` swept along the ray touches; false when none.
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RayHit& hit,
                    LayerMask mask = kRaycastLayers) const;

    /// Every collider on a layer of `mask` that a ball of `radius` around `center` touches or holds,
    /// each once, triggers only with `TriggerHits::Include`; empty for a radius of 0 or less. The
    /// pointers hold for this frame: keep their objects' handles across frames.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = kRaycastLayers,
                                         TriggerHits triggers = TriggerHits::Skip) const;
    /// The same for a box of `halfExtents` (each above 0, else empty) around `center`, turned by
    /// `rotation`.
    std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                      LayerMask mask = kRaycastLayers, TriggerHits triggers = TriggerHits::Skip) const;

    struct Impl;
    /// The Bullet side, for the classes of the physics layer.
    Impl& impl() const { return *impl_; }

private:
    /// A pass-through call without its type, so the ray test stays out of the header.
    struct RayFilter {
        const void* call;
        bool (*passes)(const void* call, const GameObject& struck);
    };
    bool raycastFiltered(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit, LayerMask mask,
                         const RayFilter& filter) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace sl
