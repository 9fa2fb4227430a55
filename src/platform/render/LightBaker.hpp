#pragma once

#include <vector>

#include "platform/core/Math.hpp"

namespace sl {

class TriangleTree;

/// The light of an open-air level: a sun, the sky around it, and what surfaces throw back.
struct SkyLight {
    Vec3 sunDirection{0.0f, -1.0f, 0.0f};  ///< the way the sunlight travels, unit length
    Vec3 sunRadiance{0.0f};
    Vec3 skyColor{1.0f};  ///< what an open, upward face gets from the whole sky
    /// The share of the sky and sun that a blocked sky ray still brings, thrown back by what it hit.
    float bounce = 0.3f;

    bool operator==(const SkyLight&) const = default;
};

/// How finely a bake samples: more rays and smaller cells look smoother and cost more.
struct BakeSettings {
    int skyRays = 16;
    float skyReach = 8.0f;    ///< sky rays blocked farther than this count as open
    float sunReach = 200.0f;  ///< past this, nothing shades a point from the sun
    float cellSize = 1.0f;    ///< large flat faces are cut into cells about this wide
    /// Faces with no side longer than this (a crate's) keep the light of their corners only.
    float smallFace = 2.5f;
    /// Cells along one side of a face at most: a street far below or a tower of the skyline gets
    /// cells wider than `cellSize` rather than tens of thousands of them.
    int maxCells = 32;
    /// Cells whose light the blend of their neighbours misses by less than this (per channel) are
    /// merged: a step or two of an 8-bit colour is not worth a triangle.
    float lightTolerance = 0.02f;

    bool operator==(const BakeSettings&) const = default;
};

/// The light that falls on a point of the static level: the sun when nothing blocks the way to
/// it, the sky through the rays of a hemisphere around the surface's normal that nothing blocks
/// (darker in corners, under roofs and beside walls), and a little thrown back from what blocks
/// the rest. Reads `tree` for every ray; keep it alive as long as the baker.
class LightBaker {
public:
    LightBaker(const TriangleTree& tree, const SkyLight& light, const BakeSettings& settings);

    /// The light at `position` on a surface facing `normal` (unit length).
    Vec3 lightAt(const Vec3& position, const Vec3& normal) const;

private:
    const TriangleTree& tree_;
    SkyLight light_;
    BakeSettings settings_;
    /// Directions around +z spread so that each carries an equal share of a facing surface's
    /// light (denser near the normal, as the cosine law wants).
    std::vector<Vec3> hemisphere_;
    Vec3 bounced_;
};

}  // namespace sl
