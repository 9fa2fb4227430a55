/*
 * Works out whom a blast reaches, how strongly, and which way it pushes. `caughtInBlast` reports a
 * distance for each catch, in the form `blastShare` takes.
 */
#include "platform/physics/BlastReach.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/core/GameObject.hpp"
#include "platform/physics/ClearLine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sl {
namespace {

// Closer than this a body stands at the centre and no way is away.
constexpr float kAtCentre = 1e-3f;

}  // namespace

std::vector<BlastCatch> caughtInBlast(const PhysicsWorld& world, const Vec3& centre, float radius, LayerMask mask) {
    std::vector<BlastCatch> caught;
    std::unordered_set<std::uint32_t> objects;
    for (Collider* collider : world.overlapSphere(centre, radius, mask)) {
        const LineReach line = clearLineTo(world, centre, *collider);
        // The line is tested before the object is recorded, so a blocked shape does not use up its
        // object's one place.
        if (!line.clear || !objects.insert(collider->gameObject().id().index).second) continue;
        caught.push_back({collider, line.distance});
    }
    return caught;
}

float blastShare(float distance, float radius) {
    // Distance 2.5 in radius 10 gives 0.75; the radius test avoids dividing by zero.
    return radius > 0.0f ? std::clamp(1.0f - distance / radius, 0.0f, 1.0f) : 0.0f;
}

void pushAway(const Collider& collider, const Vec3& centre, float impulse) {
    Rigidbody* body = collider.attachedRigidbody();
    if (!body) return;
    const Vec3 away = collider.gameObject().position() - centre;
    const float length = glm::length(away);
    // A vector of almost no length cannot be normalised into a direction.
    if (length > kAtCentre) body->AddForce(away / length * impulse, ForceMode::Impulse);
}

}  // namespace sl
