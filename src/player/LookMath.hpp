#pragma once

#include "platform/core/Math.hpp"
#include "platform/input/VirtualInput.hpp"

namespace sl {

/// Wraps `angle` (degrees) once into [-360, 360], then clamps it to [min, max].
float clampLookAngle(float angle, float min, float max);
/// The rotation whose forward is `forward` and whose up leans toward `up`; identity when `forward`
/// is zero or parallel to `up`.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
/// `v` scaled to length 1, or zero when it is too short to have a direction.
Vec3 normalizedOrZero(const Vec3& v);
/// Flips `stop` in each frame Escape is held, then frees the cursor (confined, shown) while
/// `stop` is set and locks it otherwise.
void updateCursorRelease(VirtualInput& input, bool& stop);
/// Eases `from` toward `to` by `fraction` of the way (capped at 1), along the shorter arc.
Quat easeRotation(const Quat& from, const Quat& to, float fraction);

}  // namespace sl
