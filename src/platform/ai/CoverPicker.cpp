#include "platform/ai/CoverPicker.hpp"

#include <algorithm>
#include <vector>

#include "platform/ai/AgentMessages.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// Spots nearer each other than this are the same spot.
constexpr float kSameSpot = 0.3f;

struct Reservation {
    Vec3 position;
    ObjectRef owner;
};
std::vector<Reservation>& reservations() {
    static std::vector<Reservation> list;
    return list;
}

bool takenByOther(const Vec3& position, const GameObject& self) {
    const ObjectRef me = self.ref();
    for (const Reservation& r : reservations())
        if (r.owner && !(r.owner == me) && glm::distance(r.position, position) < kSameSpot) return true;
    return false;
}

}  // namespace

bool CoverPicker::blocks(const GameObject& self, const Vec3& threatEye, const Vec3& body,
                         const GameObject* threatObject, const PhysicsWorld* world) {
    if (!world) return false;
    const Vec3 along = body - threatEye;
    const float length = glm::length(along);
    if (length < 1e-4f) return false;
    for (const RayHit& hit : world->raycastAll(threatEye, along, length)) {
        const GameObject* struck = hit.gameObject.get();
        if (!struck || partOf(struck, &self) || partOf(struck, threatObject)) continue;
        // Bodies are no cover.
        if (struck->layer() == agents::kHitBoxLayer) continue;
        return true;
    }
    return false;
}

std::optional<CoverSpot> CoverPicker::find(const GameObject& self, NavSurface& surface, const CoverWant& want,
                                           const PhysicsWorld* world) {
    struct Rated {
        const CoverSpot* spot;
        float score;
    };
    std::vector<Rated> rated;
    for (const CoverSpot& spot : surface.coverSpots()) {
        const float fromAgent = glm::distance(spot.position, want.from);
        const Vec3 toThreat = want.threat - spot.position;
        const float fromThreat = glm::length(Vec3(toThreat.x, 0.0f, toThreat.z));
        if (fromAgent > want.maxDistance || fromThreat < want.minThreatDistance) continue;
        // The obstacle must stand between the spot and the threat.
        if (glm::dot(spot.normal, Vec3(toThreat.x, 0.0f, toThreat.z) / fromThreat) > -0.2f) continue;
        if (takenByOther(spot.position, self)) continue;
        const float score = want.away ? fromAgent - 1.5f * fromThreat : fromAgent + 0.25f * fromThreat;
        rated.push_back({&spot, score});
    }
    std::sort(rated.begin(), rated.end(), [](const Rated& a, const Rated& b) { return a.score < b.score; });
    const Vec3 threatEye = want.threat + kUp * threatEyeHeight;
    int rays = 0;
    for (const Rated& r : rated) {
        if (rays++ >= raysPerSearch) break;
        if (blocks(self, threatEye, r.spot->position + kUp * crouchBodyHeight, want.threatObject, world))
            return *r.spot;
    }
    return std::nullopt;
}

void CoverPicker::reserve(const GameObject& self, const CoverSpot& spot) {
    release(self);
    reservations().push_back({spot.position, self.ref()});
    held_ = spot;
}

void CoverPicker::release(const GameObject& self) {
    const ObjectRef me = self.ref();
    std::erase_if(reservations(), [&](const Reservation& r) { return r.owner == me || !r.owner; });
    held_.reset();
}

void CoverPicker::clearReservations() {
    reservations().clear();
}

}  // namespace sl
