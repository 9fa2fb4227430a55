#pragma once

#include "platform/ai/AgentHooks.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

/// What the game does when the agent package reaches into it: the agents' sound setting and the
/// player's chosen difficulty, the kill on the HUD, the player's damage from bullets, strikes and blasts, the
/// last bullet that struck, and the head hit box.
class GameAgentHooks final : public AgentHooks {
public:
    /// The last agent bullet that struck something not of its side; empty before the first and
    /// once that bullet is gone. The player's damage points the hit indicator at it.
    static ObjectRef lastBullet() { return lastBullet_; }

    void agentStarted(GameObject& agent, AudioSource* voice) override;
    /// Counts a wave level's enemy off its list and wakes the next one.
    void agentDying(GameObject& agent) override;
    void agentKilled(GameObject& agent) override;
    void meleeHit(GameObject& target, float damage) override;
    bool bulletStruck(GameObject& struck, float damage) override;
    void bulletLanded(GameObject& bullet) override;
    void explosionCaught(GameObject& caught, float damage) override;
    void hitBoxCreated(AgentHitBox& box) override;
    /// The player is down while it has no hit points (a match puts it back 2 s later).
    bool playerDown(const GameObject& player) override;

private:
    static ObjectRef lastBullet_;
};

}  // namespace sl
