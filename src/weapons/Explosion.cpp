#include "weapons/Explosion.hpp"

#include "flow/GameMessages.hpp"
#include "platform/ai/BlastVictims.hpp"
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
    if (!world) return;
    const Vec3 centre = gameObject().position();
    // Handles, not the colliders: a "Damage" receiver may remove what it hurts.
    const std::vector<BlastCatch> catches = caughtInBlast(*world, centre, radius, mask);
    for (const BlastCatch& caught : catches)
        pushAway(*caught.collider, centre, force * blastShare(caught.distance, radius));
    for (const BlastVictim& victim : blastVictims(catches))
        if (GameObject* object = victim.object.get())
            engine().sendMessageUpwards(*object, messages::Damage, damage * blastShare(victim.distance, radius),
                                        Receiver::Optional);
}

}  // namespace sl
