#pragma once

#include <vector>

#include "platform/core/Math.hpp"

namespace sl {

/// A vertex of a line or particle: world position and colour.
struct EffectVertex {
    Vec3 position;
    Vec4 color;
};

/// Appends a band `width` wide from `from` to `to`, turned to face `eye` (two triangles).
/// Nothing is added for a line of no length or one seen end-on.
void appendLine(std::vector<EffectVertex>& out, const Vec3& from, const Vec3& to, float width, const Vec4& color,
                const Vec3& eye);
/// Appends a square `size` across at `centre` in the plane of `right` and `up` (two triangles).
void appendBillboard(std::vector<EffectVertex>& out, const Vec3& centre, float size, const Vec4& color,
                     const Vec3& right, const Vec3& up);
/// Appends a soft dark disc of `radius` lying at `centre` across `normal` (unit length): black at
/// `opacity` in the middle, fading to clear at the rim.
void appendBlob(std::vector<EffectVertex>& out, const Vec3& centre, const Vec3& normal, float radius, float opacity);

}  // namespace sl
