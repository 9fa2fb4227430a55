#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class ObjectTemplate;

/// An agent's thrown grenade (a rigid body): `fuse` seconds after it appears it goes off. Every
/// collider within `radius` that a line from the centre reaches unblocked is caught: the game's
/// explosion hook gets the full damage, then the collider's object and its ancestors get the
/// "Damage" message (less with distance when `scaleByDistance`); rigid bodies are thrown; the
/// blast shows `effect` and makes a noise.
class AgentGrenade final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AgentGrenade";
    static void describe(ClassBuilder<AgentGrenade>& c);

    /// The speed to give a grenade at `from` so that it lands at `to`, arcing at about 45 degrees.
    static Vec3 throwVelocity(const Vec3& from, const Vec3& to, float gravity);

    float fuse = 2.5f;
    float radius = 6.0f;
    float damage = 80.0f;
    bool scaleByDistance = true;
    float force = 15.0f;
    LayerMask mask = kRaycastLayers;
    std::shared_ptr<const ObjectTemplate> effect;
    float noiseRadius = 60.0f;
    /// Who threw it.
    ObjectRef thrower;

protected:
    void update() override;

private:
    void explode();

    float burning_ = 0.0f;
};

}  // namespace sl
