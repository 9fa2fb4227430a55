#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class playercontroller;

/// The climbing zone in front of a ladder: the trigger collider on its object. While the player's
/// capsule touches it, the player climbs: the ladder fields of `playercontroller` face the object's
/// forward, climb along its up (down it while the player looks down) and pull toward its vertical
/// axis at the player's height. Leaving the zone clears them.
class LadderVolume final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LadderVolume";
    static void describe(ClassBuilder<LadderVolume>& c);

    /// True while the player is inside the zone.
    bool holdsPlayer() const { return holding_; }

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void enter(playercontroller& player);
    void leave();
    /// Forward input climbs the way the player looks: up when level or above, down when below.
    Vec3 climbDirectionFor(const playercontroller& player) const;

    bool holding_ = false;
    BehaviourRef<playercontroller> climber_;
};

}  // namespace sl
