#pragma once

#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/VirtualInput.hpp"

namespace sl {

/// Wraps `angle` (degrees) once into [-360, 360], then clamps it to [min, max].
float clampLookAngle(float angle, float min, float max);
/// The rotation whose forward is `forward` and whose up leans toward `up`; identity when `forward`
/// is zero or parallel to `up`.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
/// `v` scaled to length 1, or zero when it is too short to have a direction.
Vec3 normalizedOrZero(const Vec3& v);
/// True in a frame stepped at time scale 0 (paused, or frozen on a result panel).
bool frozenFrame(const Time& time);
/// Flips `stop` in the frame Escape is pressed, once per press, while the game runs; a frozen
/// frame clears it instead, since the panels then own the cursor and play resumes with it
/// captured. Then frees the cursor (confined, shown) while `stop` is set and locks it otherwise.
void updateCursorRelease(VirtualInput& input, bool& stop, const Time& time);
/// Look axis `axis` as this frame's turn: 0 in a frozen frame, so that nothing moved during a
/// pause is kept to swing the view on resume.
float lookInput(const VirtualInput& input, InputName axis, const Time& time);
/// Eases `from` toward `to` by `fraction` of the way (capped at 1), along the shorter arc.
Quat easeRotation(const Quat& from, const Quat& to, float fraction);

}  // namespace sl
