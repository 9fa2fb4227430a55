#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class CharacterController;
class playercontroller;

/// Drives the state machines of the first-person rigs, the arms (`rig`) and the head (`head`), from
/// the player's body every frame, both with the same values so the head's bob keeps step with the
/// arms' walk: "speed" follows the horizontal speed, damped over `dampTime` seconds of game time;
/// "grounded" is the capsule's; "jump" holds while it rises off the ground; "running" and
/// "climbing" are those of the `playercontroller` beside it (false without one).
class ArmsRig final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ArmsRig";
    static void describe(ClassBuilder<ArmsRig>& c);

    BehaviourRef<Animator> rig;
    BehaviourRef<Animator> head;
    float dampTime = 0.15f;

protected:
    void awake() override;
    void update() override;

private:
    void drive(Animator& animator, const CharacterController& body) const;

    BehaviourRef<CharacterController> capsule_;
    BehaviourRef<playercontroller> walker_;
};

}  // namespace sl
