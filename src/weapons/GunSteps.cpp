/*
 * Holds the small steps guns are built from: easing views and poses, kick, sounds, input tests,
 * reload arithmetic and two timed routines. The easing functions keep no state; they start from
 * the current value and are meant to be called again each frame. The routines hold references and
 * look their objects up again after a wait, since an object may have gone by then.
 */
#include "weapons/GunSteps.hpp"

#include <algorithm>

#include "platform/anim/ClipPlayer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputName.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "player/FieldOfViewSetting.hpp"
#include "weapons/GunRounds.hpp"

namespace sl {
namespace {

constexpr float kFieldOfViewRate = 2.0f;
constexpr float kRotationRate = 3.0f;
// Both limits are negative, so a kick always moves the model toward lower local z.
constexpr float kKickMin = -0.05f;
constexpr float kKickMax = -0.01f;
constexpr float kShotPitchBase = 0.9f;
constexpr float kShotPitchRange = 0.1f;
constexpr float kInputThreshold = 0.1f;
constexpr double kFlashSeconds = 0.05;
// A flash rolls to any angle.
constexpr float kFullTurn = 360.0f;
constexpr Vec3 kCaseForce{60.0f, 70.0f, 0.0f};
constexpr Vec3 kCaseTorque{500.0f, 20.0f, 800.0f};
constexpr float kCaseTurn = 90.0f;

}  // namespace

Vec3 moveToward(const Vec3& from, const Vec3& to, float maxStep) {
    const Vec3 offset = to - from;
    const float distance = glm::length(offset);
    // The test for 0 keeps the division below from running on a zero offset even if maxStep is
    // negative. From x = 0 to x = 10 with a step of 3 the result is x = 3.
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + offset / distance * maxStep;
}

void blendFieldOfView(Camera* camera, float target, float deltaTime) {
    if (!camera) return;
    // A frame of 0.5 s or longer gives 1 and lands on the target; the clamp prevents overshooting
    // it.
    const float fraction = std::clamp(kFieldOfViewRate * deltaTime, 0.0f, 1.0f);
    camera->setFieldOfView(glm::mix(camera->fieldOfView(), target, fraction));
}

void blendMainFieldOfView(const GameObject* cameraObject, float target, float normalFOV, float deltaTime) {
    if (!cameraObject) return;
    blendFieldOfView(cameraObject->getComponent<Camera>(), inChosenView(*cameraObject, target, normalFOV), deltaTime);
}

float inChosenView(const GameObject& cameraObject, float target, float normalFOV) {
    const FieldOfViewSetting* chosen = cameraObject.getComponent<FieldOfViewSetting>();
    // With a normal view of 60, a target of 30 and a chosen view of 90, the result is 45; a target
    // of 60 gives 90. A normal view of 0 or less cannot be divided by, so the target is used as it
    // is.
    return chosen && normalFOV > 0.0f ? target * chosen->chosen() / normalFOV : target;
}

void blendRotation(GameObject& model, const Vec3& wanted, float step) {
    const float fraction = std::clamp(kRotationRate * step, 0.0f, 1.0f);
    Quat from = model.localRotation();
    const Quat to = quatFromEuler(wanted);
    // Along the shorter way round.
    if (glm::dot(from, to) < 0.0f) from = -from;
    // Mixing two unit quaternions by components shortens the result, so it is normalised before it
    // serves as a rotation.
    model.setLocalRotation(glm::normalize(glm::lerp(from, to, fraction)));
}

void kickBack(GameObject& model, Random& random) {
    Vec3 position = model.localPosition();
    position.z += random.range(kKickMin, kKickMax);
    model.setLocalPosition(position);
}

void playShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, Random& random) {
    if (!source) return;
    source->setClip(clip);
    source->setPitch(kShotPitchBase + kShotPitchRange * random.value());
    source->play();
}

void playOnce(AudioSource* source, const std::shared_ptr<const AudioClip>& clip) {
    if (!source) return;
    source->setClip(clip);
    source->setLoop(false);
    source->play();
}

bool aimInput(const VirtualInput& input) {
    return input.getButton(inputs::Fire2) || input.getAxis(inputs::Aim) > kInputThreshold;
}

bool fireInput(const VirtualInput& input) {
    return input.getButton(inputs::Fire2) || input.getAxis(inputs::Fire1) > kInputThreshold;
}

void playClip(ClipPlayer* player, const std::shared_ptr<const AnimationClip>& clip) {
    if (player && clip) player->play(clip->name);
}

float lengthOf(const std::shared_ptr<const AnimationClip>& clip) {
    return clip ? clip->length : 0.0f;
}

Rounds reloadedRounds(int clipSize, int oldammo, int ammo) {
    // With a clip size of 30, 10 loaded and 50 in reserve, the result is 30 and 20; with 12 in
    // reserve it is 12 and 0. A count of -2 with 50 in reserve gives 32 and 20.
    const int m = std::min(clipSize, ammo);
    return {oldammo >= 0 ? m : clipSize - oldammo, ammo - m};
}

// The references are taken by value because the routine outlives the call that starts it.
Routine flashMuzzle(ObjectRef muzzle, BehaviourRef<ParticleEmitter> smoke) {
    if (ParticleEmitter* emitter = smoke.get()) emitter->emit();
    if (GameObject* flash = muzzle.get()) {
        flash->setLocalRotation(quatFromEuler({0.0f, 0.0f, Engine::current().random().range(0.0f, kFullTurn)}));
        flash->setActive(true);
    }
    co_await wait(kFlashSeconds);
    setActiveIfPresent(muzzle, false);
}

Routine ejectCase(std::shared_ptr<const ObjectTemplate> shell, ObjectRef point, double waitTime, ObjectRef model) {
    co_await wait(waitTime);
    const GameObject* at = point.get();
    if (!shell || !at) co_return;
    Engine& engine = Engine::current();
    // Kept as a reference, not a pointer, because the copy may be destroyed before the next frame.
    const ObjectRef copy = engine.instantiate(*shell, {.position = at->position(), .rotation = at->rotation()}).ref();
    co_await nextFrame();
    GameObject* thrown = copy.get();
    if (!thrown) co_return;
    if (Rigidbody* body = thrown->getComponent<Rigidbody>()) {
        body->AddRelativeForce(kCaseForce);
        body->AddRelativeTorque(kCaseTorque);
    }
    const GameObject* gun = model.get();
    // Without a model the identity rotation leaves only the random turn.
    const Quat gunRotation = gun ? gun->localRotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float turn = engine.random().range(-kCaseTurn, kCaseTurn);
    // The turn stands on the right, so it is applied first, about the shell's own y, and the gun's
    // rotation follows.
    thrown->setLocalRotation(gunRotation * glm::angleAxis(glm::radians(turn), kUp));
}

}  // namespace sl
