/*
 * Carries out a blast in a single start() call: sound and noise first, then a push for each
 * collider caught, then the damage messages. Pushing and hurting are separate passes because a
 * message may remove objects while the colliders are still being walked.
 */
#include "weapons/Explosion.hpp"

#include "flow/GameMessages.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BlastReach.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {

void Explosion::describe(ClassBuilder<Explosion>& c) {
    c.field("damage", &Explosion::damage);
    c.field("radius", &Explosion::radius);
    c.field("force", &Explosion::force);
    c.field("mask", &Explosion::mask);
    c.field("sound", &Explosion::sound);
    c.field("noiseRadius", &Explosion::noiseRadius);
}

void Explosion::start() {
    if (AudioSource* source = sound.get()) source->play();
    NoiseBoard::report({.position = gameObject().position(), .radius = noiseRadius, .time = time().gameTime});

    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    // Without a physics world the blast is still heard but pushes and hurts nothing.
    if (!world) return;
    const Vec3 centre = gameObject().position();
    // Handles, not the colliders: a "Damage" receiver may remove what it hurts.
    std::vector<ObjectRef> struck;
    std::vector<float> shares;
    for (const BlastCatch& caught : caughtInBlast(*world, centre, radius, mask)) {
        // At radius 5 a distance of 2.5 gives a share of 0.5: an impulse of 10 from a force of 20,
        // and 50 of 100 damage.
        const float share = blastShare(caught.distance, radius);
        pushAway(*caught.collider, centre, force * share);
        struck.push_back(caught.collider->gameObject().ref());
        shares.push_back(share);
    }
    // The two lists run in parallel by index. A handle that has gone empty through an earlier
    // message is skipped.
    for (std::size_t i = 0; i < struck.size(); ++i)
        if (GameObject* object = struck[i].get())
            engine().sendMessageUpwards(*object, messages::Damage, damage * shares[i], Receiver::Optional);
}

}  // namespace sl
