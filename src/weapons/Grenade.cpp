#include "weapons/Grenade.hpp"

#include "platform/core/Engine.hpp"

namespace sl {

void Grenade::describe(ClassBuilder<Grenade>& c) {
    c.field("fuse", &Grenade::fuse);
    c.field("explosion", &Grenade::explosion);
    c.runtime("burning", &Grenade::burning_);
}

void Grenade::update() {
    burning_ += static_cast<float>(time().deltaTime);
    if (burning_ < fuse) return;
    const Vec3 where = gameObject().position();
    // Out of the world first, so the blast neither sees nor pushes the grenade's own body.
    gameObject().setActive(false);
    if (explosion) engine().instantiate(*explosion, {.position = where});
    engine().destroy(gameObject());
}

}  // namespace sl
