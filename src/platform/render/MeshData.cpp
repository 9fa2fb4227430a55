/*
 * Generates the built-in shapes as indexed triangles and appends transformed copies of one mesh to
 * another. Each shape function feeds a `MeshBuilder` with flat quads, discs and surfaces of
 * revolution, then takes the finished mesh out of it. `builtInMesh` keeps one copy of each shape,
 * while `makeMesh` builds a new one at each call. Faces that meet at a hard edge have their own
 * vertices there, since a vertex holds a single normal.
 */
#include "platform/render/MeshData.hpp"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace sl {
namespace {

// Low-poly on purpose: a frame holds about 10k triangles for software rendering.
constexpr int kRoundSegments = 12;
// Must stay even: `roundShape` looks for a ring exactly on the equator (ring 3 of 6) to split a
// capsule there.
constexpr int kSphereRings = 6;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Collects vertices and indices for one mesh. Parts can be added one after another because each
// takes its indices from the vertex count at that moment.
class MeshBuilder {
public:
    std::uint32_t add(const Vec3& p, const Vec3& n, const Vec2& uv) {
        mesh_.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    /// Corners counter-clockwise seen from the side `normal` points to.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
        // The other three corners follow directly, so they are `i + 1` to `i + 3`; the two
        // triangles share the diagonal from `a` to `c`.
        const std::uint32_t i = add(a, normal, {0, 0});
        add(b, normal, {1, 0});
        add(c, normal, {1, 1});
        add(d, normal, {0, 1});
        triangle(i, i + 1, i + 2);
        triangle(i, i + 2, i + 3);
    }
    /// A flat disc at height `y` facing up or down.
    void disc(float y, float radius, bool facingUp) {
        const Vec3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
        const std::uint32_t centre = add({0, y, 0}, normal, {0.5f, 0.5f});
        // One rim vertex more than there are segments: 13 for 12, the last on top of the first.
        // The triangles below can then use `centre + 2 + s` up to the last segment without
        // wrapping around.
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float a = kTwoPi * static_cast<float>(s) / kRoundSegments;
            add({radius * std::sin(a), y, radius * std::cos(a)}, normal,
                {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
            // Seen from above, increasing angle runs clockwise in a left-handed world.
            if (facingUp)
                triangle(centre, centre + 1 + s, centre + 2 + s);
            else
                triangle(centre, centre + 2 + s, centre + 1 + s);
        }
    }
    /// A surface of revolution through `profile` (radius, height) points from bottom to top.
    void lathe(const std::vector<Vec2>& profile, const std::vector<Vec2>& normals) {
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        // At least two profile points are needed, as the texture's v divides by `rows - 1`. The
        // first vertex of each row is repeated at its end, so that u can reach 1 at the seam
        // instead of running back to 0.
        const auto rows = static_cast<std::uint32_t>(profile.size());
        for (std::uint32_t r = 0; r < rows; ++r)
            for (int s = 0; s <= kRoundSegments; ++s) {
                const float a = kTwoPi * static_cast<float>(s) / kRoundSegments;
                const Vec3 around{std::sin(a), 0.0f, std::cos(a)};
                const Vec3 p = around * profile[r].x + Vec3(0, profile[r].y, 0);
                const Vec3 n = glm::normalize(around * normals[r].x + Vec3(0, normals[r].y, 0));
                add(p, n,
                    {static_cast<float>(s) / kRoundSegments, static_cast<float>(r) / static_cast<float>(rows - 1)});
            }
        const std::uint32_t stride = kRoundSegments + 1;
        for (std::uint32_t r = 0; r + 1 < rows; ++r)
            for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
                // `a` lies on the lower row and `b` straight above it. With `first` 0, the first
                // cell has `a` 0 and `b` 13 and gives the triangles 0, 1, 13 and 1, 14, 13.
                const std::uint32_t a = first + r * stride + s;
                const std::uint32_t b = a + stride;
                // A ring collapsed to the axis would make empty triangles: skip them.
                if (profile[r].x > 0.0f) triangle(a, a + 1, b);
                if (profile[r + 1].x > 0.0f) triangle(a + 1, b + 1, b);
            }
    }
    // Moves the mesh out, so this is the last call on a builder.
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

// Six quads with four vertices of their own give 24 vertices and 12 triangles, so every face keeps
// a flat normal and the whole texture.
MeshData box() {
    MeshBuilder m;
    const float h = 0.5f;
    m.quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    m.quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    m.quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    m.quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    m.quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    m.quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    return m.take();
}

MeshData plane() {
    MeshBuilder m;
    const float h = 5.0f;
    m.quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return m.take();
}

MeshData cylinder() {
    MeshBuilder m;
    m.lathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1, 0}, {1, 0}});
    m.disc(1.0f, 0.5f, true);
    m.disc(-1.0f, 0.5f, false);
    return m.take();
}

MeshData cone() {
    MeshBuilder m;
    // The side leans in by 0.5 over a height of 2: its normal tilts up by the same slope.
    const Vec2 n = glm::normalize(Vec2(2.0f, 0.5f));
    // The tip is still a full row of 13 vertices at one point, each with the normal of its own
    // direction; only the empty triangles there are left out.
    m.lathe({{0.5f, -1.0f}, {0.0f, 1.0f}}, {n, n});
    m.disc(-1.0f, 0.5f, false);
    return m.take();
}

// A sphere of `radius` whose top and bottom halves are pulled apart by `stretch` (a capsule).
MeshData roundShape(float radius, float stretch) {
    // The profile runs from the bottom pole to the top one. For a capsule with radius and stretch
    // 0.5, ring 0 lies at height -1, ring 3 becomes two rows at -0.5 and 0.5 that bound the
    // straight wall, and ring 6 lies at 1. With no stretch, ring 3 stays a single row and the
    // result is a sphere.
    std::vector<Vec2> profile;
    std::vector<Vec2> normals;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float a = std::numbers::pi_v<float> * (static_cast<float>(ring) / kSphereRings - 0.5f);
        const Vec2 n{std::cos(a), std::sin(a)};
        const float y = radius * n.y + (ring * 2 < kSphereRings ? -stretch : stretch);
        if (ring * 2 == kSphereRings && stretch > 0.0f) {
            profile.push_back({radius, -stretch});
            normals.push_back({1, 0});
            profile.push_back({radius, stretch});
            normals.push_back({1, 0});
            continue;
        }
        // The poles get an exact 0 because the cosine there may round to a tiny value, and `lathe`
        // drops the empty triangles only where the radius is not above 0.
        profile.push_back({ring == 0 || ring == kSphereRings ? 0.0f : radius * n.x, y});
        normals.push_back(n);
    }
    MeshBuilder m;
    m.lathe(profile, normals);
    return m.take();
}

}  // namespace

void MeshData::appendTransformed(const MeshData& other, const glm::mat4& transform) {
    // Indices of `other` count from its own first vertex: appended to 24 vertices, its index 0
    // becomes 24. `other` must be a different mesh, as these vectors grow while it is read.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals at right angles to faces under uneven scale: with x
    // doubled, a normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalized. `transform`
    // must be invertible, so no axis may be scaled to 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vertex& v : other.vertices)
        vertices.push_back(
            {Vec3(transform * Vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal), v.uv, v.light});
    for (std::uint32_t i : other.indices)
        indices.push_back(base + i);
}

MeshData makeMesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return box();
        case MeshShape::Plane: return plane();
        case MeshShape::Cylinder: return cylinder();
        case MeshShape::Capsule: return roundShape(0.5f, 0.5f);
        case MeshShape::Sphere: return roundShape(0.5f, 0.0f);
        case MeshShape::Cone: return cone();
    }
    // Reached only by a value that is none of the enumerators.
    return box();
}

const MeshData& builtInMesh(MeshShape shape) {
    // The order must match `MeshShape`, whose value is the index below. The first call builds all
    // six.
    static const std::array<MeshData, 6> meshes{makeMesh(MeshShape::Box),      makeMesh(MeshShape::Plane),
                                                makeMesh(MeshShape::Cylinder), makeMesh(MeshShape::Capsule),
                                                makeMesh(MeshShape::Sphere),   makeMesh(MeshShape::Cone)};
    return meshes[static_cast<std::size_t>(shape)];
}

}  // namespace sl
