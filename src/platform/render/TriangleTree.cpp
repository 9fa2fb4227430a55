#include "platform/render/TriangleTree.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include <glm/geometric.hpp>

namespace sl {
namespace {

// Small leaves keep the boxes tight; past four triangles a leaf costs more than a split.
constexpr std::uint32_t kLeafSize = 4;
// Past this many levels of chosen splits, nodes are halved: even 2^24 triangles then stay within
// the tree's depth.
constexpr int kMaxSplitLevel = 40;
// Hits nearer than this are the surface the ray starts on.
constexpr float kMinDistance = 1e-4f;

Vec3 centroid(const Triangle& t) {
    return (t.a + t.b + t.c) / 3.0f;
}

// The bin, of `kBins` across the spread of `centres` along `axis`, that `centre` falls in.
int binOf(const Vec3& centre, const TriangleTree::Box& centres, int axis) {
    const float spread = centres.high[axis] - centres.low[axis];
    if (spread <= 0.0f) return 0;
    const auto bin = static_cast<int>((centre[axis] - centres.low[axis]) / spread * TriangleTree::kBins);
    return std::clamp(bin, 0, TriangleTree::kBins - 1);
}

// Whether the ray enters the box before `maxDistance`; `inverse` is 1 / direction per axis.
// Where the ray enters the box, or infinity when it misses it before `maxDistance`; `inverse` is
// 1 / direction per axis.
float entryInto(const Vec3& low, const Vec3& high, const Vec3& origin, const Vec3& inverse, float maxDistance) {
    const Vec3 t0 = (low - origin) * inverse;
    const Vec3 t1 = (high - origin) * inverse;
    const Vec3 near = glm::min(t0, t1);
    const Vec3 far = glm::max(t0, t1);
    const float enter = std::max({near.x, near.y, near.z, 0.0f});
    const float exit = std::min({far.x, far.y, far.z, maxDistance});
    return enter <= exit ? enter : std::numeric_limits<float>::infinity();
}

}  // namespace

TriangleTree::TriangleTree(const std::vector<Triangle>& triangles) {
    if (triangles.empty()) return;
    std::vector<std::uint32_t> order(triangles.size());
    std::iota(order.begin(), order.end(), 0u);
    nodes_.reserve(2 * triangles.size() / kLeafSize + 1);
    build(order, triangles, 0, static_cast<std::uint32_t>(triangles.size()), 0);
    triangles_.reserve(triangles.size());
    for (std::uint32_t i : order) {
        const Triangle& t = triangles[i];
        triangles_.push_back({t.a, t.b - t.a, t.c - t.a});
    }
}

std::uint32_t TriangleTree::build(std::vector<std::uint32_t>& order, const std::vector<Triangle>& triangles,
                                  std::uint32_t begin, std::uint32_t end, int level) {
    Box bounds;
    Box centres;
    for (std::uint32_t i = begin; i < end; ++i) {
        const Triangle& t = triangles[order[i]];
        bounds.add(t.a);
        bounds.add(t.b);
        bounds.add(t.c);
        centres.add(centroid(t));
    }
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({bounds.low, bounds.high, begin, end - begin});
    if (end - begin <= kLeafSize) return index;

    std::uint32_t middle = begin;
    if (level < kMaxSplitLevel) {
        const Split split = bestSplit(order, triangles, begin, end, centres);
        const auto side = [&](std::uint32_t t) {
            return binOf(centroid(triangles[t]), centres, split.axis) < split.bin;
        };
        middle = static_cast<std::uint32_t>(std::partition(order.begin() + begin, order.begin() + end, side) -
                                            order.begin());
    }
    if (middle == begin || middle == end) {
        // Deep in a lopsided tree, or centres that all fall in one bin (stacked copies): halve the
        // triangles as they lie, so the tree stays within its depth.
        middle = begin + (end - begin) / 2;
    }
    build(order, triangles, begin, middle, level + 1);
    const std::uint32_t second = build(order, triangles, middle, end, level + 1);
    nodes_[index].first = second;
    nodes_[index].count = 0;
    return index;
}

TriangleTree::Split TriangleTree::bestSplit(const std::vector<std::uint32_t>& order,
                                            const std::vector<Triangle>& triangles, std::uint32_t begin,
                                            std::uint32_t end, const Box& centres) {
    // The split of least surface area times triangles on each side: the expected cost of a ray
    // that enters this node (binned, as exact sweeps cost far more for little gain).
    Split best;
    float bestCost = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        std::array<Box, kBins> bins;
        std::array<std::uint32_t, kBins> counts{};
        for (std::uint32_t i = begin; i < end; ++i) {
            const Triangle& t = triangles[order[i]];
            const int bin = binOf(centroid(t), centres, axis);
            bins[static_cast<std::size_t>(bin)].add(t.a);
            bins[static_cast<std::size_t>(bin)].add(t.b);
            bins[static_cast<std::size_t>(bin)].add(t.c);
            ++counts[static_cast<std::size_t>(bin)];
        }
        std::array<float, kBins> rightCost{};
        Box right;
        std::uint32_t rightCount = 0;
        for (int bin = kBins - 1; bin > 0; --bin) {
            right.add(bins[static_cast<std::size_t>(bin)]);
            rightCount += counts[static_cast<std::size_t>(bin)];
            rightCost[static_cast<std::size_t>(bin)] = right.area() * static_cast<float>(rightCount);
        }
        Box left;
        std::uint32_t leftCount = 0;
        for (int bin = 1; bin < kBins; ++bin) {
            left.add(bins[static_cast<std::size_t>(bin - 1)]);
            leftCount += counts[static_cast<std::size_t>(bin - 1)];
            const float cost = left.area() * static_cast<float>(leftCount) + rightCost[static_cast<std::size_t>(bin)];
            if (leftCount > 0 && leftCount < end - begin && cost < bestCost) {
                bestCost = cost;
                best = {axis, bin};
            }
        }
    }
    return best;
}

bool TriangleTree::hitsTriangle(const Edges& t, const Vec3& origin, const Vec3& direction, float maxDistance) const {
    // Möller and Trumbore: solve origin + s·direction = corner + u·edge1 + v·edge2.
    const Vec3 p = glm::cross(direction, t.edge2);
    const float determinant = glm::dot(t.edge1, p);
    if (std::abs(determinant) < 1e-12f) return false;
    const float inverse = 1.0f / determinant;
    const Vec3 fromCorner = origin - t.corner;
    const float u = glm::dot(fromCorner, p) * inverse;
    if (u < 0.0f || u > 1.0f) return false;
    const Vec3 q = glm::cross(fromCorner, t.edge1);
    const float v = glm::dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float s = glm::dot(t.edge2, q) * inverse;
    return s > kMinDistance && s <= maxDistance;
}

bool TriangleTree::blocked(const Vec3& origin, const Vec3& direction, float maxDistance) const {
    if (nodes_.empty()) return false;
    // A zero component would give 0 × infinity in the box test; a huge finite slope does not.
    const auto invert = [](float d) { return 1.0f / (std::abs(d) > 1e-20f ? d : 1e-20f); };
    const Vec3 inverse{invert(direction.x), invert(direction.y), invert(direction.z)};
    const auto entry = [&](std::uint32_t n) {
        return entryInto(nodes_[n].low, nodes_[n].high, origin, inverse, maxDistance);
    };
    if (std::isinf(entry(0))) return false;
    // Nodes the ray enters, the nearer child first: a blocker near the start ends the search soonest.
    std::array<std::uint32_t, kMaxDepth + 2> stack;
    std::size_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = nodes_[stack[--depth]];
        if (node.count > 0) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i)
                if (hitsTriangle(triangles_[i], origin, direction, maxDistance)) return true;
            continue;
        }
        const auto firstChild = static_cast<std::uint32_t>(&node - nodes_.data()) + 1;
        const std::uint32_t secondChild = node.first;
        const float first = entry(firstChild);
        const float second = entry(secondChild);
        const bool firstNearer = first <= second;
        if (!std::isinf(firstNearer ? second : first)) stack[depth++] = firstNearer ? secondChild : firstChild;
        if (!std::isinf(firstNearer ? first : second)) stack[depth++] = firstNearer ? firstChild : secondChild;
    }
    return false;
}

}  // namespace sl
