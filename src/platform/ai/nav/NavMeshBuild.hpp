#pragma once

#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics/StaticGeometry.hpp"

namespace sl {

/// How the navmesh is cut from the level's geometry: the agent it is made for and the grid it is
/// sampled on. Lengths in metres, the slope in degrees.
struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float maxClimb = 0.45f;
    float maxSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
};

/// An off-mesh connection: a ladder, a drop. Its ends join the mesh within `radius`.
struct NavLinkDef {
    Vec3 start{0.0f};
    Vec3 end{0.0f};
    float radius = 0.6f;
    bool bidirectional = true;
};

/// Everything a navmesh is made from; the same input always gives the same mesh.
struct NavMeshInput {
    StaticGeometry geometry;
    std::vector<NavLinkDef> links;
    NavBuildSettings settings;
};

/// Flags of every polygon and link the mesh holds: the queries walk anything with this bit.
inline constexpr unsigned short kWalkableFlag = 1;

/// The Detour tile of `input` (one tile over the whole level, links included), as the bytes
/// `dtNavMesh::init` takes; empty when the geometry gives no walkable polygon or a setting is out
/// of range.
std::vector<unsigned char> buildNavMeshData(const NavMeshInput& input);

}  // namespace sl
