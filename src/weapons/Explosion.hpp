#pragma once

#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

/// A blast where its object appears: on its first frame everything within `radius` that the blast
/// can see takes "Damage" (less with distance) and rigid bodies are thrown outward; it sounds and
/// agents hear it (its flash, smoke and sparks are emitters that burst as they appear). Its object
/// removes itself through a `Lifetime` of its own.
class Explosion final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Explosion";
    static void describe(ClassBuilder<Explosion>& c);

    /// The damage at the centre; it falls linearly to 0 at `radius`.
    float damage = 100.0f;
    float radius = 5.0f;
    /// The impulse given at the centre to a rigid body, falling off as the damage does.
    float force = 20.0f;
    /// The layers whose colliders the blast reaches; anything that takes rays blocks its sight.
    LayerMask mask = kRaycastLayers;
    BehaviourRef<AudioSource> sound;
    /// How far agents hear the blast.
    float noiseRadius = 60.0f;

protected:
    void start() override;
};

}  // namespace sl
