/*
 * Times a grenade throw to the hand's animation. throwstuff() starts the routine throwing(), which
 * plays the clip, waits for part of its length and calls letGo() to create and launch the copy.
 */
#include "weapons/GrenadeThrow.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "weapons/ClipTiming.hpp"
#include "weapons/WeaponNames.hpp"

namespace sl {

void GrenadeThrow::describe(ClassBuilder<GrenadeThrow>& c) {
    c.field("grenade", &GrenadeThrow::grenade);
    c.field("throwPoint", &GrenadeThrow::throwPoint);
    c.field("aim", &GrenadeThrow::aim);
    c.field("throwSpeed", &GrenadeThrow::throwSpeed);
    c.field("upwardSpeed", &GrenadeThrow::upwardSpeed);
    c.field("release", &GrenadeThrow::release);
    c.op(messages::throwstuff, &GrenadeThrow::throwstuff);
}

void GrenadeThrow::throwstuff() {
    // Ending the earlier routine first keeps two quick calls from releasing two grenades.
    stopRoutine(throw_);
    throw_ = startRoutine(throwing());
}

Routine GrenadeThrow::throwing() {
    // A clip that runs 2 s with a release of 0.5 waits 1 s; without a clip the wait is 0.
    co_await wait(playDefaultClip(gameObject()) * release);
    letGo();
}

void GrenadeThrow::letGo() {
    const GameObject* point = throwPoint.get();
    // Checked at the release, so the clip plays even when nothing can be thrown.
    if (!grenade || !point) return;
    GameObject& copy = engine().instantiate(*grenade, {.position = point->position(), .rotation = point->rotation()});
    const GameObject* facing = aim.get();
    const Vec3 forward = facing ? facing->forward() : point->forward();
    if (Rigidbody* body = copy.getComponent<Rigidbody>()) body->setVelocity(forward * throwSpeed + kUp * upwardSpeed);
}

}  // namespace sl
