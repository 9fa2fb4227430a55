#pragma once

#include <limits>
#include <optional>
#include <utility>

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
/// How far `point` is from the nearest point of the box from `low` to `high`; 0 inside it.
float distanceToBox(const Vec3& point, const Vec3& low, const Vec3& high);
/// The axis-aligned box (low, high) round the box from `low` to `high` placed by `model`.
std::pair<Vec3, Vec3> placedBox(const glm::mat4& model, const Vec3& low, const Vec3& high);

/// What one camera can show this frame: its view and an eye distance past which nothing shows
/// (where fog the colour of its background hides everything).
struct ViewVolume {
    glm::mat4 viewProjection{1.0f};
    Vec3 eye{0.0f};
    float farthest = std::numeric_limits<float>::infinity();

    /// The distance from the eye to the box from `low` to `high` when the camera may show part of
    /// it; nothing when it shows none.
    std::optional<float> distanceIfSeen(const Vec3& low, const Vec3& high) const;
};

}  // namespace sl
