#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Math.hpp"

namespace sl {

/// The projection of a camera with a vertical field of view of `fieldOfViewDegrees` onto a view
/// `aspect` (width / height) wide; depth from `nearClip` to `farClip` maps to -1..1. Looks along +z.
glm::mat4 perspectiveProjection(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
/// The view matrix of an eye at `position` turned by `rotation` (it looks along rotation × +z).
glm::mat4 viewMatrix(const Vec3& position, const Quat& rotation);

}  // namespace sl
