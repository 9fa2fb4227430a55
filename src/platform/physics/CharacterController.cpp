#include "platform/physics/CharacterController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BulletWorld.hpp"

namespace sl {
namespace {

// Enough slides to leave a corner between two walls and a floor.
constexpr int kMaxSlides = 4;
// Motions shorter than this are taken as done.
constexpr float kMinMotion = 1e-5f;
// A grazing hit backs off at most this many skin widths.
constexpr float kMinApproach = 0.05f;

}  // namespace

void CharacterController::describe(ClassBuilder<CharacterController>& c) {
    describeCollider(c);
    c.field("radius", &CharacterController::radius_);
    c.field("height", &CharacterController::height_);
    c.field("stepOffset", &CharacterController::stepOffset_);
    c.field("slopeLimit", &CharacterController::slopeLimit_);
    c.field("skinWidth", &CharacterController::skinWidth_);
    c.runtime("velocity", &CharacterController::velocity_);
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.axis = 1;
    return s;
}

void CharacterController::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    rebuild();
}

void CharacterController::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    rebuild();
}

Vec3 CharacterController::bodyCenter() const {
    if (body()) return toVec3(body()->object->getWorldTransform().getOrigin());
    const GameObject& o = gameObject();
    return o.position() + o.rotation() * center_;
}

float CharacterController::scaledRadius() const {
    return body() ? static_cast<const btCapsuleShape*>(body()->shape.get())->getRadius() : radius_;
}

float CharacterController::scaledHalfHeight() const {
    // Bullet's half height is the straight part's; ours counts the caps too.
    if (body()) return static_cast<const btCapsuleShape*>(body()->shape.get())->getHalfHeight() + scaledRadius();
    return std::max(height_ * 0.5f, radius_);
}

Vec3 CharacterController::bottom() const {
    return bodyCenter() - kUp * scaledHalfHeight();
}

bool CharacterController::walkable(const Vec3& normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit_)) - 1e-4f;
}

CharacterController::Sweep CharacterController::sweep(const Vec3& from, const Vec3& motion) const {
    const ColliderBody& b = *body();
    const btQuaternion rotation = b.object->getWorldTransform().getRotation();
    const btTransform start(rotation, toBt(from));
    const btTransform end(rotation, toBt(from + motion));
    const LayerMask mask = world()->layers().collisionMask(gameObject().layer());
    SweepCallback result(start.getOrigin(), end.getOrigin(), mask, b.object.get());
    world()->impl().world.convexSweepTest(static_cast<const btConvexShape*>(b.shape.get()), start, end, result);
    Sweep s;
    if (!result.hasHit()) return s;
    s.hit = true;
    s.distance = result.m_closestHitFraction * glm::length(motion);
    s.normal = glm::normalize(toVec3(result.m_hitNormalWorld));
    s.point = toVec3(result.m_hitPointWorld);
    return s;
}

Vec3 CharacterController::slide(Vec3 from, Vec3 motion, Phase phase, float groundProbe) {
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kMinMotion && groundProbe <= 0.0f) break;
        const Vec3 direction = length < kMinMotion ? -kUp : motion / length;
        // The first fall also feels for ground just below, so standing still still stands.
        const float reach = std::max(length, groundProbe);
        groundProbe = 0.0f;
        const Sweep s = sweep(from, direction * reach);
        if (!s.hit) return from + motion;
        // Stop a skin's width short of the surface, measured across it, not along the motion.
        const float approach = std::max(-glm::dot(direction, s.normal), kMinApproach);
        const float travel = std::clamp(s.distance - skinWidth_ / approach, 0.0f, s.distance);
        from += direction * travel;
        const Vec3 left = direction * std::max(length - travel, 0.0f);
        Vec3 plane = s.normal;
        if (phase == Phase::Rise) {
            flags_.above = true;
            return from;
        }
        if (phase == Phase::Fall && walkable(s.normal)) {
            flags_.below = true;
            return from;
        }
        if (phase == Phase::Walk && !walkable(s.normal)) {
            // A wall or a slope too steep to climb: slide along it level, never up it.
            flags_.sides = true;
            plane = Vec3(s.normal.x, 0.0f, s.normal.z);
            if (glm::length(plane) < kMinMotion) return from;
            plane = glm::normalize(plane);
        }
        motion = left - plane * glm::dot(left, plane);
    }
    return from;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    const double dt = time().deltaTime;
    if (!body()) {
        GameObject& o = gameObject();
        o.setPosition(o.position() + motion);
        flags_ = {};
        velocity_ = dt > 0.0 ? motion / static_cast<float>(dt) : Vec3(0.0f);
        return flags_;
    }
    followObject();
    const bool wasGrounded = flags_.below;
    flags_ = {};
    const Vec3 start = bodyCenter();
    const Vec3 level(motion.x, 0.0f, motion.z);
    const bool stepping = wasGrounded && stepOffset_ > 0.0f && glm::length(level) > kMinMotion;

    // Rise first by any upward motion and, when walking on ground, by the step height, so the
    // level move passes over ledges up to that height.
    Vec3 at = start;
    const float rise = std::max(motion.y, 0.0f) + (stepping ? stepOffset_ : 0.0f);
    float stepLift = 0.0f;
    if (rise > 0.0f) {
        at = slide(at, kUp * rise, Phase::Rise);
        stepLift = stepping ? std::min(stepOffset_, at.y - start.y) : 0.0f;
        if (motion.y <= 0.0f) flags_.above = false;
    }
    at = slide(at, level, Phase::Walk);
    // Then come down by the step lift and any downward motion, landing on walkable ground.
    const float fall = stepLift + std::max(-motion.y, 0.0f);
    at = slide(at, -kUp * fall, Phase::Fall, motion.y <= 0.0f ? 2.0f * skinWidth_ : 0.0f);

    placeBodyAt(at);
    velocity_ = dt > 0.0 ? (at - start) / static_cast<float>(dt) : Vec3(0.0f);
    return flags_;
}

bool CharacterController::capsuleFits(float height) const {
    if (!body()) return true;
    const float radius = scaledRadius();
    const float scale = body()->scale.y;
    const Vec3 lowest = bottom() + kUp * radius;
    const float climb = height * scale - 2.0f * radius;
    if (climb <= kMinMotion) return true;
    btSphereShape ball(radius);
    const btTransform from(btQuaternion::getIdentity(), toBt(lowest));
    const btTransform to(btQuaternion::getIdentity(), toBt(lowest + kUp * climb));
    const LayerMask mask = world()->layers().collisionMask(gameObject().layer());
    SweepCallback result(from.getOrigin(), to.getOrigin(), mask, body()->object.get());
    world()->impl().world.convexSweepTest(&ball, from, to, result);
    return !result.hasHit();
}

}  // namespace sl
