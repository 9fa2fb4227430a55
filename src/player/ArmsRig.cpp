#include "player/ArmsRig.hpp"

#include "platform/physics/CharacterController.hpp"

namespace sl {
namespace {

// The names the rig's state machine reads.
constexpr std::string_view kSpeed = "speed";
constexpr std::string_view kGrounded = "grounded";
constexpr std::string_view kJump = "jump";

}  // namespace

void ArmsRig::describe(ClassBuilder<ArmsRig>& c) {
    c.field("rig", &ArmsRig::rig);
    c.field("dampTime", &ArmsRig::dampTime);
}

void ArmsRig::awake() {
    capsule_ = gameObject().getComponent<CharacterController>();
}

void ArmsRig::update() {
    Animator* arms = rig.get();
    const CharacterController* body = capsule_.get();
    if (!arms || !body) return;
    const Vec3 velocity = body->velocity();
    const bool grounded = body->isGrounded();
    arms->setFloat(kSpeed, glm::length(Vec3(velocity.x, 0.0f, velocity.z)), dampTime,
                   static_cast<float>(time().deltaTime));
    arms->setBool(kGrounded, grounded);
    arms->setBool(kJump, !grounded && velocity.y > 0.0f);
}

}  // namespace sl
