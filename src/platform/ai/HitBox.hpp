#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// A struck part of a soldier agent, on each of its hit colliders. The player's firer calls it for
/// every ray that strikes the collider; the agent package's hit boxes implement it.
class HitBox : public Behaviour {
public:
    /// Applies `damage`, times this hit box's own multiplier, to the agent's health (a head hit
    /// box also reports the head shot). Called within the frame of the shot; never throws.
    virtual void DamageByPlayer(float damage) = 0;
};

}  // namespace sl
