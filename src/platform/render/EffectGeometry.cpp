#include "platform/render/EffectGeometry.hpp"

#include <glm/geometric.hpp>

namespace sl {
namespace {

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

}  // namespace sl
