/*
 * Resizes a square UiRect every frame from the firer's current inaccuracy and the body's ground
 * speed; a missing firer or body adds nothing.
 */
#include "weapons/ReticleSpread.hpp"

#include "platform/core/GameObject.hpp"

namespace sl {

void ReticleSpread::describe(ClassBuilder<ReticleSpread>& c) {
    c.field("firer", &ReticleSpread::firer);
    c.field("body", &ReticleSpread::body);
    c.field("restSize", &ReticleSpread::restSize);
    c.field("perSpread", &ReticleSpread::perSpread);
    c.field("perSpeed", &ReticleSpread::perSpeed);
}

void ReticleSpread::awake() {
    rect_ = gameObject().getComponent<UiRect>();
}

float ReticleSpread::spreadSize() const {
    float size = restSize;
    if (const raycastfire* f = firer.get()) size += perSpread * f->inaccuracy;
    if (const CharacterController* capsule = body.get()) {
        const Vec3 v = capsule->velocity();
        // Vertical speed is left out, so falling does not widen the crosshair. With the defaults,
        // inaccuracy 0.02 at 5 units per second gives 36 + 4 + 20 = 60.
        size += perSpeed * glm::length(Vec2(v.x, v.z));
    }
    return size;
}

void ReticleSpread::update() {
    const float size = spreadSize();
    if (UiRect* rect = rect_.get()) rect->setSize({size, size});
}

}  // namespace sl
