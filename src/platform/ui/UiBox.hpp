#pragma once

#include "platform/core/Math.hpp"

namespace sl {

/// An axis-aligned rectangle in window pixels, (0, 0) at the top left, y growing downwards.
struct UiBox {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// The point at `fraction` of the box: (0, 0) is the top left, (1, 1) the bottom right.
    Vec2 at(const Vec2& fraction) const { return min + size() * fraction; }
    /// Edges count as inside, so neighbouring widgets leave no gap between them.
    bool contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace sl
