#include "player/camerarotate.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/input/InputName.hpp"
#include "player/LookMath.hpp"
#include "player/PlayerMessages.hpp"

namespace sl {
namespace {

// Degrees per second of easing before `smoothFactor` divides it.
constexpr float kPitchEaseRate = 25.0f;
// Pitch turns about world left, so a positive angle looks up.
constexpr Vec3 kPitchAxis{-1.0f, 0.0f, 0.0f};
// Pitch added per unit of recoil and second of frame time.
constexpr float kRecoilRate = 20.0f;

}  // namespace

BehaviourRef<camerarotate> camerarotate::LocalInstance;

void camerarotate::describe(ClassBuilder<camerarotate>& c) {
    c.runtime("sensitivityY", &camerarotate::sensitivityY);
    c.field("minimumY", &camerarotate::minimumY);
    c.field("maximumY", &camerarotate::maximumY);
    c.runtime("rotationY", &camerarotate::rotationY);
    c.field("aimSens", &camerarotate::aimSens);
    c.field("normalSens", &camerarotate::normalSens);
    c.runtime("stop", &camerarotate::stop);
    c.runtime("smoothFactor", &camerarotate::smoothFactor);
    c.op(messages::dorecoil, &camerarotate::dorecoil);
}

camerarotate* camerarotate::Instance() {
    return sceneInstance(LocalInstance, InstanceLookup::EveryAccess);
}

float camerarotate::ClampAngle(float angle, float min, float max) {
    return clampLookAngle(angle, min, max);
}

void camerarotate::dorecoil(float recoil) {
    rotationY += static_cast<float>(time().deltaTime) * recoil * kRecoilRate;
}

void camerarotate::start() {
    originalRotation = gameObject().localRotation();
}

void camerarotate::update() {
    updateCursorRelease(engine().input(), stop, time());

    sensitivityY = engine().input().getButton(inputs::Aim) ? aimSens : normalSens;
    rotationY =
        ClampAngle(rotationY + lookInput(engine().input(), inputs::MouseY, time()) * sensitivityY, minimumY, maximumY);
    tRotation = originalRotation * glm::angleAxis(glm::radians(rotationY), kPitchAxis);

    // Only the pitch of the eased rotation is applied; yaw and roll stay as they are.
    const float fraction = static_cast<float>(time().deltaTime) * kPitchEaseRate / smoothFactor;
    const Vec3 eased = eulerFromQuat(easeRotation(gameObject().localRotation(), tRotation, fraction));
    const Vec3 current = eulerFromQuat(gameObject().localRotation());
    gameObject().setLocalRotation(quatFromEuler({eased.x, current.y, current.z}));
}

}  // namespace sl
