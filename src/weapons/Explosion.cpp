#include "weapons/Explosion.hpp"

#include <algorithm>
#include <set>

#include "flow/GameMessages.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sl {
namespace {

// Closer than this the blast stands inside the collider's middle and no ray can say more.
constexpr float kTouching = 1e-3f;

struct Sighting {
    bool seen = false;
    float distance = 0.0f;  ///< from the centre to where the blast meets the collider
};

// The blast sees a collider when a ray from its centre to the collider's middle strikes that
// collider first; a ray that strikes nothing started inside it.
Sighting sight(const PhysicsWorld& world, const Vec3& centre, const Collider& target) {
    const GameObject& object = target.gameObject();
    const Vec3 middle = object.transformPoint(target.center());
    const Vec3 toMiddle = middle - centre;
    const float length = glm::length(toMiddle);
    if (length < kTouching) return {true, 0.0f};
    RayHit hit;
    if (!world.raycast(centre, toMiddle / length, length, hit)) return {true, 0.0f};
    if (hit.collider != &target) return {};
    return {true, hit.distance};
}

}  // namespace

void Explosion::describe(ClassBuilder<Explosion>& c) {
    c.field("damage", &Explosion::damage);
    c.field("radius", &Explosion::radius);
    c.field("force", &Explosion::force);
    c.field("mask", &Explosion::mask);
    c.field("sound", &Explosion::sound);
}

float Explosion::falloff(float distance) const {
    return radius > 0.0f ? std::clamp(1.0f - distance / radius, 0.0f, 1.0f) : 0.0f;
}

void Explosion::start() {
    if (AudioSource* source = sound.get()) source->play();

    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    if (!world) return;
    const Vec3 centre = gameObject().position();
    // Handles, not the colliders: a "Damage" receiver may remove what it hurts.
    std::vector<ObjectRef> struck;
    std::vector<float> shares;
    std::set<std::uint32_t> seenObjects;
    for (Collider* collider : world->overlapSphere(centre, radius, mask)) {
        const Sighting seen = sight(*world, centre, *collider);
        if (!seen.seen || !seenObjects.insert(collider->gameObject().id().index).second) continue;
        const float share = falloff(seen.distance);
        if (Rigidbody* body = collider->attachedRigidbody()) {
            const Vec3 away = collider->gameObject().position() - centre;
            const float length = glm::length(away);
            if (length > kTouching) body->AddForce(away / length * force * share, ForceMode::Impulse);
        }
        struck.push_back(collider->gameObject().ref());
        shares.push_back(share);
    }
    for (std::size_t i = 0; i < struck.size(); ++i)
        if (GameObject* object = struck[i].get())
            engine().sendMessageUpwards(*object, messages::Damage, damage * shares[i], Receiver::Optional);
}

}  // namespace sl
