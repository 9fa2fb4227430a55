#include "platform/physics/ShapeTriangles.hpp"

#include <cmath>

namespace sl {
namespace {

// Enough facets for a navmesh to follow a round shape to a few centimetres.
constexpr int kAround = 12;
constexpr int kRingsPerHalf = 4;

struct Ring {
    float radius;
    float height;
};

}  // namespace

void addQuad(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

std::vector<Vec3> boxCorners(const Vec3& halfExtents) {
    std::vector<Vec3> out;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            // Corners counter-clockwise seen from +axis; the face at -axis takes them the other way.
            const float su[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
            const float sv[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
            Vec3 c[4];
            for (int i = 0; i < 4; ++i) {
                c[i][axis] = side * halfExtents[axis];
                c[i][u] = su[i] * halfExtents[u];
                c[i][v] = sv[i] * halfExtents[v];
            }
            if (side > 0.0f)
                addQuad(out, c[0], c[1], c[2], c[3]);
            else
                addQuad(out, c[0], c[3], c[2], c[1]);
        }
    }
    return out;
}

std::vector<Vec3> roundedCorners(float radius, float halfStraight, int axis) {
    // Rings from the bottom pole to the top one, in a frame whose up is y.
    std::vector<Ring> rings;
    for (int k = 0; k <= 2 * kRingsPerHalf; ++k) {
        const float latitude = glm::pi<float>() * (static_cast<float>(k) / (2 * kRingsPerHalf) - 0.5f);
        const Ring ring{radius * std::cos(latitude), radius * std::sin(latitude)};
        if (k < kRingsPerHalf) rings.push_back({ring.radius, ring.height - halfStraight});
        if (k > kRingsPerHalf) rings.push_back({ring.radius, ring.height + halfStraight});
        if (k == kRingsPerHalf) {
            rings.push_back({ring.radius, -halfStraight});
            if (halfStraight > 0.0f) rings.push_back({ring.radius, halfStraight});
        }
    }
    // The frame's (x, y, z) go to (axis + 2, axis, axis + 1): a rotation, so windings survive.
    auto place = [axis](float x, float y, float z) {
        Vec3 p;
        p[axis] = y;
        p[(axis + 1) % 3] = z;
        p[(axis + 2) % 3] = x;
        return p;
    };
    auto corner = [&](const Ring& ring, int step) {
        const float angle = glm::two_pi<float>() * static_cast<float>(step % kAround) / kAround;
        return place(ring.radius * std::cos(angle), ring.height, ring.radius * std::sin(angle));
    };
    std::vector<Vec3> out;
    const Vec3 bottom = place(0.0f, rings.front().height, 0.0f);
    const Vec3 top = place(0.0f, rings.back().height, 0.0f);
    for (int j = 0; j < kAround; ++j) {
        const Ring& low = rings[1];
        const Ring& high = rings[rings.size() - 2];
        out.insert(out.end(), {bottom, corner(low, j), corner(low, j + 1)});
        out.insert(out.end(), {top, corner(high, j + 1), corner(high, j)});
        for (std::size_t k = 1; k + 2 < rings.size(); ++k)
            addQuad(out, corner(rings[k], j), corner(rings[k + 1], j), corner(rings[k + 1], j + 1),
                    corner(rings[k], j + 1));
    }
    return out;
}

}  // namespace sl
