#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/common.hpp>

#include "platform/core/Math.hpp"

namespace sl {

/// One triangle in world space; either side blocks a ray.
struct Triangle {
    Vec3 a{0.0f};
    Vec3 b{0.0f};
    Vec3 c{0.0f};
};

/// Triangles sorted into a tree of bounding boxes, so a ray tests a few dozen of them instead of
/// every one: the shadow and sky rays of a light bake. Built once, then only read.
class TriangleTree {
public:
    explicit TriangleTree(const std::vector<Triangle>& triangles);

    /// True when the ray from `origin` along unit `direction` meets a triangle at a distance in
    /// (0, `maxDistance`]; a ray that starts on a surface does not meet it at distance 0.
    bool blocked(const Vec3& origin, const Vec3& direction, float maxDistance) const;
    std::size_t triangleCount() const { return triangles_.size(); }

    /// A box that grows round what it is given; empty until then.
    struct Box {
        Vec3 low{std::numeric_limits<float>::max()};
        Vec3 high{std::numeric_limits<float>::lowest()};
        void add(const Vec3& p) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        void add(const Box& b) {
            low = glm::min(low, b.low);
            high = glm::max(high, b.high);
        }
        /// Half the surface area, 0 when empty.
        float area() const {
            const Vec3 d = glm::max(high - low, Vec3(0.0f));
            return d.x * d.y + d.y * d.z + d.z * d.x;
        }
    };
    /// Candidate split planes per axis when the tree is built.
    static constexpr int kBins = 12;

private:
    /// Where to part a node's triangles: those whose centres fall in bins below `bin` along `axis`.
    struct Split {
        int axis = 0;
        int bin = kBins / 2;
    };
    /// A triangle kept as a corner and two edges, the form the ray test wants.
    struct Edges {
        Vec3 corner;
        Vec3 edge1;
        Vec3 edge2;
    };
    /// A box around its triangles. A leaf holds `count` triangles from `first`; an inner node has
    /// `count` 0, its first child right after it and its second child at `first`.
    struct Node {
        Vec3 low;
        Vec3 high;
        std::uint32_t first;
        std::uint32_t count;
    };
    /// The deepest a tree grows (of up to 2^24 triangles): the size of a ray's stack.
    static constexpr int kMaxDepth = 64;
    std::uint32_t build(std::vector<std::uint32_t>& order, const std::vector<Triangle>& triangles, std::uint32_t begin,
                        std::uint32_t end, int level);
    static Split bestSplit(const std::vector<std::uint32_t>& order, const std::vector<Triangle>& triangles,
                           std::uint32_t begin, std::uint32_t end, const Box& centres);
    bool hitsTriangle(const Edges& t, const Vec3& origin, const Vec3& direction, float maxDistance) const;

    std::vector<Edges> triangles_;
    std::vector<Node> nodes_;
};

}  // namespace sl
