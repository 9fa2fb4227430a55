#include "platform/ai/CoverPicker.hpp"

#include <algorithm>

#include "platform/ai/nav/CoverMap.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {

namespace {

// A body a little to either side of the spot (where the agent may end up) must be hidden too: a
// spot at the very corner of an obstacle is no cover.
constexpr float kSideMargin = 0.35f;

bool hidesAround(const CoverSpot& spot, const Vec3& threat, const PhysicsWorld* world) {
    const Vec3 eye = threat + kUp * CoverMap::kThreatEyeHeight;
    const Vec3 body = spot.position + kUp * CoverMap::kHiddenHeight;
    Vec3 across = glm::cross(kUp, body - eye);
    across.y = 0.0f;
    if (glm::length(across) < 1e-4f) return true;
    across = glm::normalize(across) * kSideMargin;
    return CoverPicker::blocks(eye, body + across, world) && CoverPicker::blocks(eye, body - across, world);
}

}  // namespace

std::optional<CoverSpot> CoverPicker::find(NavSurface& surface, int owner, const CoverWant& want,
                                           const PhysicsWorld* world) const {
    const CoverSpot* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& [spot, nearness] :
         surface.bestCover(want.from, want.threat, want.maxDistance, candidates, owner)) {
        const float fromThreat =
            glm::distance(Vec3(spot->position.x, 0.0f, spot->position.z), Vec3(want.threat.x, 0.0f, want.threat.z));
        if (fromThreat < want.minThreatDistance || !hidesAround(*spot, want.threat, world)) continue;
        // Nearness runs from 1 at the agent to 0 at the search's edge; a retreat weighs the way
        // from the threat over it.
        const float score = want.away ? fromThreat / want.maxDistance + 0.25f * nearness : nearness;
        if (!best || score > bestScore) {
            best = spot;
            bestScore = score;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

bool CoverPicker::reserve(NavSurface& surface, int owner, const CoverSpot& spot) {
    // The surface hands out its own spots; find the one this copy was made of.
    for (const CoverSpot& s : surface.coverSpots()) {
        if (s.position != spot.position) continue;
        if (!surface.reserveCover(&s, owner)) return false;
        held_ = s;
        surface_ = &surface;
        owner_ = owner;
        return true;
    }
    return false;
}

void CoverPicker::release() {
    if (surface_ && owner_ >= 0 && NavSurface::Instance() == surface_) surface_->releaseCover(owner_);
    held_.reset();
    surface_ = nullptr;
    owner_ = -1;
}

bool CoverPicker::blocks(const Vec3& threatEye, const Vec3& body, const PhysicsWorld* world) {
    if (!world) return false;
    const Vec3 along = body - threatEye;
    const float length = glm::length(along);
    RayHit hit;
    return length > 1e-4f && world->raycast(threatEye, along / length, length, hit, kNavGeometryLayers);
}

}  // namespace sl
