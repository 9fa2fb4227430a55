#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/core/Math.hpp"

namespace sl {

/// Detour's objects, freed by its own functions.
struct DetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DetourPtr = std::unique_ptr<T, DetourFree>;

/// Detour's points are three floats in the same axes as ours (y up).
inline const float* dtPoint(const Vec3& v) {
    return &v.x;
}
inline Vec3 fromDt(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace sl
