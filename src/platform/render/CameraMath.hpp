#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Math.hpp"

namespace sl {

/// The projection of a camera with a vertical field of view of `fieldOfViewDegrees` onto a view
/// `aspect` (width / height) wide; depth from `nearClip` to `farClip` maps to -1..1. Looks along +z.
glm::mat4 perspectiveProjection(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
/// The view matrix of an eye at `position` turned by `rotation` (it looks along rotation × +z).
glm::mat4 viewMatrix(const Vec3& position, const Quat& rotation);
/// False only when the box from `low` to `high` lies wholly outside the view of `viewProjection`
/// (past one side of it); a box it may see in part is true.
bool boxMayBeSeen(const glm::mat4& viewProjection, const Vec3& low, const Vec3& high);

}  // namespace sl
