#pragma once

#include <glm/geometric.hpp>

#include "platform/core/Math.hpp"

namespace sl {

// The bot walks and turns across the ground: these drop a vector's height.

/// `v` with its vertical part removed.
inline Vec3 acrossGround(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

/// The unit direction of `v` across the ground, or zero when `v` is (nearly) vertical.
inline Vec3 groundDirection(const Vec3& v) {
    const Vec3 flat = acrossGround(v);
    const float length = glm::length(flat);
    return length <= 1e-4f ? Vec3(0.0f) : flat / length;
}

}  // namespace sl
