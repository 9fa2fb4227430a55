/*
 * Each frame turns the horizontal look input into a yaw and eases the body's local rotation toward
 * it. The yaw is kept as an angle, `rotationX`, measured from a stored origin, `originalRotation`.
 * That origin starts as the body's rotation at awake and is replaced by the ladder's facing while
 * `climbing` is set. The sensitivity comes from a slider read at the top of each update, so a
 * change acts in the same frame.
 */
#include "player/playerrotate.hpp"

#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/input/InputName.hpp"
#include "player/LookMath.hpp"
#include "player/camerarotate.hpp"

namespace sl {
namespace {

// Degrees per second of easing before `smoothFactor` divides it.
constexpr float kYawEaseRate = 30.0f;
// Sensitivities of the pointer aim setting.
constexpr float kPointerAimSens = 0.01f;
constexpr float kPointerNormalSens = 0.3f;

}  // namespace

BehaviourRef<playerrotate> playerrotate::LocalInstance;

void playerrotate::describe(ClassBuilder<playerrotate>& c) {
    c.runtime("sensitivityX", &playerrotate::sensitivityX);
    c.field("minimumX", &playerrotate::minimumX);
    c.field("maximumX", &playerrotate::maximumX);
    c.field("rotationX", &playerrotate::rotationX);
    c.field("aimSens", &playerrotate::aimSens);
    c.field("normalSens", &playerrotate::normalSens);
    c.runtime("climbing", &playerrotate::climbing);
    c.runtime("stop", &playerrotate::stop);
    c.runtime("smoothFactor", &playerrotate::smoothFactor);
    c.runtime("ladderforward", &playerrotate::ladderforward);
    c.field("Senstivity", &playerrotate::Senstivity);
    c.op("Normal_Aim_Assist", &playerrotate::Normal_Aim_Assist);
    c.op("Pointer_Aim_Assist", &playerrotate::Pointer_Aim_Assist);
}

playerrotate* playerrotate::Instance() {
    return sceneInstance(LocalInstance, InstanceLookup::EveryAccess);
}

float playerrotate::ClampAngle(float angle, float min, float max) {
    return clampLookAngle(angle, min, max);
}

void playerrotate::awake() {
    originalRotation = gameObject().localRotation();
}

// Without a slider, `normalSens` keeps the value it already has and nothing is stored.
void playerrotate::Normal_Aim_Assist() {
    const UiSlider* slider = Senstivity.get();
    if (!slider) return;
    const float value = slider->value();
    // Only a change is stored, so the profile is not rewritten every frame.
    if (value != normalSens) profile::set(prefs(), profile::Senstivity, value);
    // Assigned after the comparison above, which needs the previous value to detect a change.
    normalSens = value;
}

void playerrotate::Pointer_Aim_Assist() {
    aimSens = kPointerAimSens;
    normalSens = kPointerNormalSens;
    if (camerarotate* pitch = camerarotate::Instance()) {
        pitch->normalSens = kPointerNormalSens;
        pitch->aimSens = kPointerAimSens;
    }
}

void playerrotate::update() {
    Normal_Aim_Assist();
    updateCursorRelease(engine().input(), stop, time());

    sensitivityX = engine().input().getButton(inputs::Aim) ? aimSens : normalSens;
    rotationX =
        ClampAngle(rotationX + lookInput(engine().input(), inputs::MouseX, time()) * sensitivityX, minimumX, maximumX);

    if (climbing) {
        // The ladder's facing becomes the new yaw origin.
        ladderrotation = lookRotation(ladderforward, kUp);
        // Zeroed with the origin swap, so the first frame off the ladder starts from the ladder's
        // facing plus that frame's input, not from the yaw held before the climb.
        rotationX = 0.0f;
        tRotation = ladderrotation;
        originalRotation = ladderrotation;
    } else {
        // Built from the origin, not from the current rotation, so easing that lags behind never
        // loses any of the requested turn.
        tRotation = originalRotation * glm::angleAxis(glm::radians(rotationX), kUp);
    }

    // With `smoothFactor` 2 and a frame of 1/60 s this is 30 / 60 / 2 = 0.25. A larger
    // `smoothFactor` gives a slower turn, and it must not be zero.
    const float fraction = static_cast<float>(time().deltaTime) * kYawEaseRate / smoothFactor;
    gameObject().setLocalRotation(easeRotation(gameObject().localRotation(), tRotation, fraction));
}

}  // namespace sl
