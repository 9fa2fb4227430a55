#pragma once

#include <memory>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// An agent's strike at close quarters (a rifle butt, a zombie's claws): `strike` winds up for
/// `windUp` seconds, then hurts the target's health holder if it is still within `range`; no new
/// strike before `cooldown` has passed.
class AgentMelee final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AgentMelee";
    static void describe(ClassBuilder<AgentMelee>& c);

    /// Starts a strike at `target` (the object that holds its health: the player, an agent's
    /// root); false while one winds up or cools down.
    bool strike(GameObject& target);
    /// True while a strike winds up or cools down.
    bool busy() const;

    float damage = 25.0f;
    /// The share of `damage` a strike on the player deals.
    float playerDamageScale = 1.0f;
    float range = 1.8f;
    float windUp = 0.35f;
    float cooldown = 1.0f;
    BehaviourRef<AudioSource> sound;
    std::shared_ptr<const class AudioClip> swingClip;
    std::shared_ptr<const class AudioClip> hitClip;
    /// How far a strike that lands is heard.
    float noiseRadius = 12.0f;

protected:
    void update() override;

private:
    void land();

    ObjectRef target_;
    bool winding_ = false;
    float windLeft_ = 0.0f;
    float coolLeft_ = 0.0f;
};

}  // namespace sl
