#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class CharacterController;

/// Drives the state machine of the first-person arms from the player's capsule every frame:
/// "speed" follows the horizontal speed, damped over `dampTime` seconds of game time; "grounded"
/// is the capsule's; "jump" holds while it rises off the ground.
class ArmsRig final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ArmsRig";
    static void describe(ClassBuilder<ArmsRig>& c);

    BehaviourRef<Animator> rig;
    float dampTime = 0.15f;

protected:
    void awake() override;
    void update() override;

private:
    BehaviourRef<CharacterController> capsule_;
};

}  // namespace sl
