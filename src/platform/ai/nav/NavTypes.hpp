#pragma once

#include <cstdint>

#include "platform/core/Math.hpp"

namespace sl {

/// How an agent moves in the crowd.
struct CrowdAgentDef {
    float radius = 0.4f;
    float height = 1.8f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 12.0f;
};

/// A spot beside an obstacle where a crouching agent can hide, found once from the navmesh.
struct CoverSpot {
    Vec3 position{0.0f};  ///< on the navmesh
    Vec3 normal{0.0f};    ///< horizontal, pointing from the obstacle out to the spot
    bool low = false;     ///< the obstacle hides a crouching body only: peek over it standing
};

/// The answer to a time-sliced path request.
enum class PathState { Pending, Found, Partial, Failed };

/// An id of a path request (0 names none).
struct PathTicket {
    std::uint32_t id = 0;
};

}  // namespace sl
