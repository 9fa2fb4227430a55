#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class ObjectTemplate;

/// A bullet in flight, made by an agent's gun: it moves `speed` along its forward each frame,
/// casting along the stretch it covers, and strikes the first collider not of its shooter. A strike
/// on an object tagged `friendlyTag` does nothing; any other runs the impact (the game's hooks, the
/// damage to an agent's hit box, the named damage message), shows the hit effect, pushes a rigid
/// body, and removes the bullet `removeDelay` later. After `lifetime` unspent it is removed. It shows
/// itself by its children (a small bright mesh) and a `LineEffect` on it, which streaks each stretch.
class AgentBullet final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AgentBullet";
    static void describe(ClassBuilder<AgentBullet>& c);

    float speed = 80.0f;
    float lifetime = 2.0f;
    float damage = 10.0f;
    /// The share of `damage` a strike on the player deals.
    float playerDamageScale = 1.0f;
    /// The operation the struck collider's behaviours get with the damage.
    std::string damageMethod = "Damage";
    /// Objects with this tag are friends: the bullet passes them no harm.
    std::string friendlyTag;
    float force = 2.0f;
    LayerMask mask = kRaycastLayers;
    /// Seconds the bullet stays (unmoving, unseen) after a strike before it is removed.
    float removeDelay = 0.1f;
    std::shared_ptr<const ObjectTemplate> hitEffect;   ///< on flesh (hit boxes)
    std::shared_ptr<const ObjectTemplate> missEffect;  ///< on anything else

    /// The agent that fired it: its own colliders never stop it, and a struck agent knows its
    /// attacker. Set by the gun before the bullet's first frame.
    ObjectRef shooter;

protected:
    void update() override;

private:
    void strike(const struct RayHit& hit);
    /// The streak of this frame's stretch, when the bullet draws one (a `LineEffect` on it).
    void showFlight(const Vec3& from, const Vec3& to);

    float flown_ = 0.0f;
    bool struck_ = false;
    float restLeft_ = 0.0f;
};

}  // namespace sl
