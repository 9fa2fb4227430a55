#include "platform/render/FaceGrid.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include <glm/geometric.hpp>

namespace sl {
namespace {

using Corners = std::array<std::uint32_t, 4>;

// The corners, in winding order, of the face that triangles `t` and `t + 1` make when they share
// a diagonal and form a parallelogram; nothing otherwise.
std::optional<Corners> parallelogramAt(const MeshData& mesh, std::size_t t) {
    const std::uint32_t* first = &mesh.indices[3 * t];
    const std::uint32_t* second = &mesh.indices[3 * t + 3];
    for (int r = 0; r < 3; ++r) {
        const std::uint32_t own = first[r];
        const std::uint32_t s1 = first[(r + 1) % 3];
        const std::uint32_t s2 = first[(r + 2) % 3];
        for (int k = 0; k < 3; ++k) {
            // The second triangle runs the shared edge the other way, as a neighbour of the same
            // facing does.
            if (second[k] != s2 || second[(k + 1) % 3] != s1) continue;
            const std::uint32_t other = second[(k + 2) % 3];
            if (other == own || other == s1 || other == s2) return std::nullopt;
            const Vec3& a = mesh.vertices[own].position;
            const Vec3& b = mesh.vertices[s1].position;
            const Vec3& c = mesh.vertices[other].position;
            const Vec3& d = mesh.vertices[s2].position;
            const float size = glm::distance(a, c) + glm::distance(b, d);
            if (glm::length(glm::cross(b - a, d - a)) <= 1e-9f * size * size) return std::nullopt;
            // The diagonals of a parallelogram halve each other.
            if (glm::distance(a + c, b + d) > 1e-4f * size) return std::nullopt;
            return Corners{own, s1, other, s2};
        }
    }
    return std::nullopt;
}

Vertex blend(const std::array<const Vertex*, 4>& c, float s, float t) {
    const float w0 = (1 - s) * (1 - t), w1 = s * (1 - t), w2 = s * t, w3 = (1 - s) * t;
    Vertex v;
    v.position = c[0]->position * w0 + c[1]->position * w1 + c[2]->position * w2 + c[3]->position * w3;
    v.normal = glm::normalize(c[0]->normal * w0 + c[1]->normal * w1 + c[2]->normal * w2 + c[3]->normal * w3);
    v.uv = c[0]->uv * w0 + c[1]->uv * w1 + c[2]->uv * w2 + c[3]->uv * w3;
    v.light = c[0]->light * w0 + c[1]->light * w1 + c[2]->light * w2 + c[3]->light * w3;
    return v;
}

int cellsAlong(float length, float cellSize, int maxCells) {
    // Clamped as a float: a cell size of 0 gives infinity, which no int holds.
    return static_cast<int>(std::clamp(std::ceil(length / cellSize - 1e-3f), 1.0f, static_cast<float>(maxCells)));
}

FaceGrid gridOf(const MeshData& mesh, const Corners& corners, const FaceCuts& cuts) {
    const std::array<const Vertex*, 4> c{&mesh.vertices[corners[0]], &mesh.vertices[corners[1]],
                                         &mesh.vertices[corners[2]], &mesh.vertices[corners[3]]};
    FaceGrid grid;
    const float width = glm::distance(c[0]->position, c[1]->position);
    const float height = glm::distance(c[0]->position, c[3]->position);
    if (std::max(width, height) > cuts.smallFace) {
        grid.columns = cellsAlong(width, cuts.cellSize, cuts.maxCells);
        grid.rows = cellsAlong(height, cuts.cellSize, cuts.maxCells);
    }
    grid.points.reserve(static_cast<std::size_t>((grid.columns + 1) * (grid.rows + 1)));
    for (int row = 0; row <= grid.rows; ++row)
        for (int column = 0; column <= grid.columns; ++column)
            grid.points.push_back(blend(c, static_cast<float>(column) / static_cast<float>(grid.columns),
                                        static_cast<float>(row) / static_cast<float>(grid.rows)));
    return grid;
}

// A part of a face grid: the points from column `c0` to `c1` and row `r0` to `r1`, both ends in.
struct Part {
    int c0, r0, c1, r1;
};

// Splits a face grid into parts whose light the blend of their corners matches, then draws them.
class FaceSimplifier {
public:
    FaceSimplifier(const FaceGrid& grid, float tolerance)
        : grid_(grid), tolerance_(tolerance), corner_(grid.points.size(), false), emitted_(grid.points.size(), kNone) {}

    void appendTo(MeshData& out) {
        split({0, 0, grid_.columns, grid_.rows});
        for (const Part& p : parts_)
            for (const int i : {index(p.c0, p.r0), index(p.c1, p.r0), index(p.c1, p.r1), index(p.c0, p.r1)})
                corner_[static_cast<std::size_t>(i)] = true;
        for (const Part& p : parts_)
            draw(p, out);
    }

private:
    int index(int column, int row) const { return row * (grid_.columns + 1) + column; }

    bool even(const Part& p) const {
        const Vec3& first = grid_.at(p.c0, p.r0).light;
        const Vec3& second = grid_.at(p.c1, p.r0).light;
        const Vec3& third = grid_.at(p.c1, p.r1).light;
        const Vec3& fourth = grid_.at(p.c0, p.r1).light;
        for (int row = p.r0; row <= p.r1; ++row)
            for (int column = p.c0; column <= p.c1; ++column) {
                const float s = static_cast<float>(column - p.c0) / static_cast<float>(p.c1 - p.c0);
                const float t = static_cast<float>(row - p.r0) / static_cast<float>(p.r1 - p.r0);
                const Vec3 expected = glm::mix(glm::mix(first, second, s), glm::mix(fourth, third, s), t);
                const Vec3 miss = glm::abs(grid_.at(column, row).light - expected);
                if (std::max({miss.x, miss.y, miss.z}) > tolerance_) return false;
            }
        return true;
    }

    // Halving the longer side keeps parts near square, so the fans have no long slivers.
    void split(const Part& p) {
        const int width = p.c1 - p.c0;
        const int height = p.r1 - p.r0;
        if ((width == 1 && height == 1) || even(p)) {
            parts_.push_back(p);
            return;
        }
        if (width >= height) {
            const int middle = p.c0 + width / 2;
            split({p.c0, p.r0, middle, p.r1});
            split({middle, p.r0, p.c1, p.r1});
        } else {
            const int middle = p.r0 + height / 2;
            split({p.c0, p.r0, p.c1, middle});
            split({p.c0, middle, p.c1, p.r1});
        }
    }

    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    std::uint32_t emit(const Vertex& v, MeshData& out) {
        out.vertices.push_back(v);
        return static_cast<std::uint32_t>(out.vertices.size() - 1);
    }
    // Neighbouring parts share their corners' vertices.
    std::uint32_t emitPoint(int column, int row, MeshData& out) {
        std::uint32_t& slot = emitted_[static_cast<std::size_t>(index(column, row))];
        if (slot == kNone) slot = emit(grid_.at(column, row), out);
        return slot;
    }

    // The point of the grid in the part's middle when there is one, else a blend of its corners.
    std::uint32_t fanMiddle(const Part& p, MeshData& out) {
        const int width = p.c1 - p.c0;
        const int height = p.r1 - p.r0;
        if (width % 2 == 0 && height % 2 == 0) return emitPoint(p.c0 + width / 2, p.r0 + height / 2, out);
        const std::array<const Vertex*, 4> corners{&grid_.at(p.c0, p.r0), &grid_.at(p.c1, p.r0), &grid_.at(p.c1, p.r1),
                                                   &grid_.at(p.c0, p.r1)};
        return emit(blend(corners, 0.5f, 0.5f), out);
    }

    // The part's outline in the grid's winding: along its first row, up its last column, back
    // along its last row and down its first column, through every corner of a part on it. Drawn
    // as a fan from a point whose sides hold no other point (one triangle fewer than points), or
    // else from its middle.
    void draw(const Part& p, MeshData& out) {
        std::vector<std::uint32_t> ring;
        std::vector<int> sideOf;       // the side each point starts or lies on; a corner starts its side
        std::array<int, 4> between{};  // points on each side between its corners
        const auto visit = [&](int c, int r, int side, bool isCorner) {
            if (!corner_[static_cast<std::size_t>(index(c, r))]) return;
            ring.push_back(emitPoint(c, r, out));
            sideOf.push_back(isCorner ? -1 - side : side);
            if (!isCorner) ++between[static_cast<std::size_t>(side)];
        };
        for (int c = p.c0; c < p.c1; ++c)
            visit(c, p.r0, 0, c == p.c0);
        for (int r = p.r0; r < p.r1; ++r)
            visit(p.c1, r, 1, r == p.r0);
        for (int c = p.c1; c > p.c0; --c)
            visit(c, p.r1, 2, c == p.c1);
        for (int r = p.r1; r > p.r0; --r)
            visit(p.c0, r, 3, r == p.r1);

        const auto clear = [&](std::size_t i) {
            if (sideOf[i] >= 0) return between[static_cast<std::size_t>(sideOf[i])] == 1;
            const int side = -1 - sideOf[i];  // a corner lies on its own side and the one before
            return between[static_cast<std::size_t>(side)] == 0 &&
                   between[static_cast<std::size_t>((side + 3) % 4)] == 0;
        };
        const std::size_t n = ring.size();
        for (std::size_t apex = 0; apex < n; ++apex) {
            if (!clear(apex)) continue;
            for (std::size_t j = 1; j + 1 < n; ++j)
                out.indices.insert(out.indices.end(), {ring[apex], ring[(apex + j) % n], ring[(apex + j + 1) % n]});
            return;
        }
        const std::uint32_t middle = fanMiddle(p, out);
        for (std::size_t i = 0; i < n; ++i)
            out.indices.insert(out.indices.end(), {middle, ring[i], ring[(i + 1) % n]});
    }

    const FaceGrid& grid_;
    float tolerance_;
    std::vector<bool> corner_;            ///< per grid point: a corner of some part
    std::vector<std::uint32_t> emitted_;  ///< per grid point: its vertex in the mesh, once drawn
    std::vector<Part> parts_;
};

}  // namespace

GriddedMesh gridFaces(const MeshData& mesh, const FaceCuts& cuts) {
    GriddedMesh out;
    std::unordered_map<std::uint32_t, std::uint32_t> restIndex;
    const auto keep = [&](std::uint32_t i) {
        const auto [it, added] = restIndex.try_emplace(i, static_cast<std::uint32_t>(out.rest.vertices.size()));
        if (added) out.rest.vertices.push_back(mesh.vertices[i]);
        out.rest.indices.push_back(it->second);
    };
    const std::size_t triangles = mesh.triangleCount();
    for (std::size_t t = 0; t < triangles; ++t) {
        if (t + 1 < triangles) {
            if (const std::optional<Corners> corners = parallelogramAt(mesh, t)) {
                out.faces.push_back(gridOf(mesh, *corners, cuts));
                ++t;
                continue;
            }
        }
        for (int k = 0; k < 3; ++k)
            keep(mesh.indices[3 * t + k]);
    }
    return out;
}

MeshData GriddedMesh::assemble(float tolerance) const {
    MeshData out = rest;
    for (const FaceGrid& face : faces)
        FaceSimplifier(face, tolerance).appendTo(out);
    return out;
}

}  // namespace sl
