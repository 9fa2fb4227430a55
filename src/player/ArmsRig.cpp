/*
 * Feeds the animators of the arms and the head from the player's capsule and walking state. The
 * components beside it are looked up once on awake, and each update then passes the same body to
 * both rigs, skipping a rig that is not set. Without a capsule neither rig is driven.
 */
#include "player/ArmsRig.hpp"

#include "platform/physics/CharacterController.hpp"
#include "player/playercontroller.hpp"

namespace sl {
namespace {

// The names the rigs' state machines read.
constexpr std::string_view kSpeed = "speed";
constexpr std::string_view kGrounded = "grounded";
constexpr std::string_view kJump = "jump";
constexpr std::string_view kRunning = "running";
constexpr std::string_view kClimbing = "climbing";

}  // namespace

void ArmsRig::describe(ClassBuilder<ArmsRig>& c) {
    c.field("rig", &ArmsRig::rig);
    c.field("head", &ArmsRig::head);
    c.field("dampTime", &ArmsRig::dampTime);
}

void ArmsRig::awake() {
    capsule_ = gameObject().getComponent<CharacterController>();
    walker_ = gameObject().getComponent<playercontroller>();
}

void ArmsRig::update() {
    const CharacterController* body = capsule_.get();
    if (!body) return;
    if (Animator* arms = rig.get()) drive(*arms, *body);
    if (Animator* bob = head.get()) drive(*bob, *body);
}

void ArmsRig::drive(Animator& animator, const CharacterController& body) const {
    const Vec3 velocity = body.velocity();
    const bool grounded = body.isGrounded();
    // Vertical speed is left out, so a velocity of (3, -9, 4) reads as 5 and a straight fall as
    // standing still.
    animator.setFloat(kSpeed, glm::length(Vec3(velocity.x, 0.0f, velocity.z)), dampTime,
                      static_cast<float>(time().deltaTime));
    animator.setBool(kGrounded, grounded);
    // Rising separates a jump from a fall: past the peak the flag drops although the body is still
    // in the air.
    animator.setBool(kJump, !grounded && velocity.y > 0.0f);
    const playercontroller* walker = walker_.get();
    animator.setBool(kRunning, walker && walker->running);
    animator.setBool(kClimbing, walker && walker->isClimbing());
}

}  // namespace sl
