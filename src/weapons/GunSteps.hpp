#pragma once

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace sl {

class AudioSource;
class Camera;
class ClipPlayer;
class ObjectTemplate;
class ParticleEmitter;
class Random;
class VirtualInput;
struct AnimationClip;
struct AudioClip;

// The steps that the hand-held guns and the data-driven weapon take alike.

/// The first behaviour of type T on the object `object` names, or an empty reference.
template <class T>
BehaviourRef<T> behaviourOn(const ObjectRef& object) {
    const GameObject* o = object.get();
    return o ? o->template getComponent<T>() : nullptr;
}

/// A straight-line step from `from` toward `to` of at most `maxStep`, landing exactly on `to`.
Vec3 moveToward(const Vec3& from, const Vec3& to, float maxStep);
/// Eases the field of view of `camera` (when there is one) toward `target` by the fraction
/// 2 × `deltaTime`, clamped to [0, 1].
void blendFieldOfView(Camera* camera, float target, float deltaTime);
/// The same for the main camera on `cameraObject`, with `target` read in the player's chosen view:
/// a gun whose normal view is `normalFOV` shows the player's field of view at rest, and its aim
/// zooms by the same ratio as authored.
void blendMainFieldOfView(const GameObject* cameraObject, float target, float normalFOV, float deltaTime);
/// The main camera's field of view that `target` stands for in the player's chosen view (`target`
/// itself without a chosen view on `cameraObject`).
float inChosenView(const GameObject& cameraObject, float target, float normalFOV);
/// Turns `model` toward the Euler angles `wanted` by normalised linear interpolation with the
/// fraction 3 × `step`, clamped to [0, 1].
void blendRotation(GameObject& model, const Vec3& wanted, float step);
/// Knocks `model` back along its local z by a random 0.01 to 0.05 units; the pose step of the
/// following frames brings it back.
void kickBack(GameObject& model, Random& random);
/// Plays `clip` on `source` with a pitch of 0.9 to 1.0, for a shot.
void playShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, Random& random);
/// Puts `clip` on `source` with looping off and plays it.
void playOnce(AudioSource* source, const std::shared_ptr<const AudioClip>& clip);

/// True when the aim input is present: "Fire2" held or the "Aim" axis above 0.1.
bool aimInput(const VirtualInput& input);
/// True when the fire input is present: "Fire2" held or the "Fire1" axis above 0.1.
bool fireInput(const VirtualInput& input);

/// Plays `clip` by its name on `player`; nothing when either is missing.
void playClip(ClipPlayer* player, const std::shared_ptr<const AnimationClip>& clip);
/// The length of `clip` in seconds, 0 without one.
float lengthOf(const std::shared_ptr<const AnimationClip>& clip);

/// The muzzle flash of one shot: one puff of `smoke`, the flash turned to a random roll and shown
/// for 0.05 s.
Routine flashMuzzle(ObjectRef muzzle, BehaviourRef<ParticleEmitter> smoke);
/// After `waitTime`, a copy of `shell` at the place of `point`; a frame later the copy is thrown
/// out (a force of (60, 70, 0) and a torque of (500, 20, 800) in its own axes) and turned to
/// `model`'s local rotation followed by a random turn of up to 90 degrees either way about y.
Routine ejectCase(std::shared_ptr<const ObjectTemplate> shell, ObjectRef point, double waitTime, ObjectRef model);

}  // namespace sl
