/*
 * Turns lines, squares and round dark spots into loose triangles of coloured vertices in world
 * space. Each append function adds to the end of the caller's list and leaves what is there, so
 * shapes of different kinds can share one buffer. Lines and squares go through the same
 * two-triangle helper, while a blob builds its own rings.
 */
#include "platform/render/EffectGeometry.hpp"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace sl {
namespace {

constexpr int kBlobSegments = 12;
// The inner ring of a blob: where it stands and how dark it is, as shares of the rim's radius and
// the middle's opacity; two steps read as a soft falloff, one as a cone.
constexpr float kBlobInnerRadius = 0.55f;
constexpr float kBlobInnerOpacity = 0.7f;

// Takes the corners in order round the outline and cuts along a to c, so both triangles wind the
// same way.
void appendQuad(std::vector<EffectVertex>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                const Vec4& color) {
    out.insert(out.end(), {{a, color}, {b, color}, {c, color}, {a, color}, {c, color}, {d, color}});
}

}  // namespace

void appendLine(std::vector<EffectVertex>& out, const Vec3& from, const Vec3& to, float width, const Vec4& color,
                const Vec3& eye) {
    const Vec3 along = to - from;
    const Vec3 side = glm::cross(along, eye - from);
    const float sideLength = glm::length(side);
    // The cross product shrinks to nothing when the eye is on the line's axis, and dividing by its
    // length would give NaN.
    if (glm::length(along) < 1e-5f || sideLength < 1e-6f) return;
    const Vec3 half = side / sideLength * (width * 0.5f);
    appendQuad(out, from - half, from + half, to + half, to - half, color);
}

void appendBillboard(std::vector<EffectVertex>& out, const Vec3& centre, float size, const Vec4& color,
                     const Vec3& right, const Vec3& up) {
    const Vec3 r = right * (size * 0.5f);
    const Vec3 u = up * (size * 0.5f);
    appendQuad(out, centre - r - u, centre - r + u, centre + r + u, centre + r - u, color);
}

void appendBlob(std::vector<EffectVertex>& out, const Vec3& centre, const Vec3& normal, float radius, float opacity) {
    // The helper axis must not be near parallel to the normal, or the cross product has no usable
    // length: a normal of (0, 1, 0) takes kRight.
    const Vec3 side = std::abs(normal.y) < 0.99f ? kUp : kRight;
    const Vec3 u = glm::normalize(glm::cross(side, normal)) * radius;
    // Already `radius` long, as the normal is a unit vector at right angles to u.
    const Vec3 v = glm::cross(normal, u);
    const Vec4 middle{0.0f, 0.0f, 0.0f, opacity};
    const Vec4 inner{0.0f, 0.0f, 0.0f, opacity * kBlobInnerOpacity};
    const Vec4 rim{0.0f};
    const auto at = [&](int s, float share) {
        // Step 3 of 12 is a quarter turn, which points along v; step 12 comes back to step 0 but
        // for rounding.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kBlobSegments;
        return centre + (u * std::cos(a) + v * std::sin(a)) * share;
    };
    for (int s = 0; s < kBlobSegments; ++s) {
        const Vec3 a = at(s, kBlobInnerRadius);
        const Vec3 b = at(s + 1, kBlobInnerRadius);
        const Vec3 outerA = at(s, 1.0f);
        const Vec3 outerB = at(s + 1, 1.0f);
        // One triangle from the middle to the inner ring, then two for the band out to the rim: 9
        // vertices a segment, 108 a blob.
        out.insert(out.end(), {{centre, middle},
                               {a, inner},
                               {b, inner},
                               {a, inner},
                               {outerA, rim},
                               {outerB, rim},
                               {a, inner},
                               {outerB, rim},
                               {b, inner}});
    }
}

}  // namespace sl
