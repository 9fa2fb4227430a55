#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

/// World axes: x right, y up, z forward.
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

/// A rotation from Euler angles in degrees: roll about z, then pitch about x, then yaw about y.
/// Positive pitch looks down, positive yaw turns right.
Quat quatFromEuler(const Vec3& degrees);
/// The Euler angles in degrees (each in [0, 360)) that `quatFromEuler` turns into `q`.
Vec3 eulerFromQuat(const Quat& q);
/// `degrees` wrapped into [0, 360).
float wrapDegrees(float degrees);

}  // namespace sl
