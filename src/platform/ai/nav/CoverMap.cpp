/*
 * Stores cover spots in a grid over x and z and answers which of them hide an agent from a threat.
 * The constructor files spot indices by cell; best() visits the cells around a point, filters
 * their spots and returns pointers into spots_ with a rating. An agent then claims one through
 * reserve(), and later best() calls by other owners skip it until it is released. The two holder
 * maps mirror each other and must change together.
 */
#include "platform/ai/nav/CoverMap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// The side of a grid cell: a query of a few tens of metres reads a few dozen cells.
constexpr float kCellSize = 4.0f;

// Rounds down rather than towards zero, so cells keep one size across the origin: -1 falls in cell
// -1 and 1 in cell 0, where a plain cast would put both in 0.
int cellIndex(float v) {
    return static_cast<int>(std::floor(v / kCellSize));
}

}  // namespace

CoverMap::CoverMap(std::vector<CoverSpot> spots) : spots_(std::move(spots)) {
    for (std::size_t i = 0; i < spots_.size(); ++i)
        grid_[cellOf(spots_[i].position)].push_back(static_cast<int>(i));
}

// Packs x into the upper half and z into the lower. The unsigned cast stops a negative z from
// spreading its sign bits over x.
CoverMap::Cell CoverMap::cellAt(int x, int z) const {
    return (static_cast<Cell>(x) << 32) ^ static_cast<std::uint32_t>(z);
}

CoverMap::Cell CoverMap::cellOf(const Vec3& p) const {
    return cellAt(cellIndex(p.x), cellIndex(p.z));
}

int CoverMap::indexOf(const CoverSpot* spot) const {
    if (spots_.empty() || spot < spots_.data() || spot >= spots_.data() + spots_.size()) return -1;
    return static_cast<int>(spot - spots_.data());
}

std::vector<RatedCover> CoverMap::best(const PhysicsWorld& physics, LayerMask blockers, const Vec3& from,
                                       const Vec3& threat, float maxDistance, int count, int owner) const {
    std::vector<RatedCover> rated;
    // This also keeps the rating below from dividing by zero.
    if (maxDistance <= 0.0f || count <= 0) return rated;
    const Vec3 eye = threat + kUp * kThreatEyeHeight;
    const auto hides = [&](const CoverSpot& spot) {
        const Vec3 towardThreat(threat.x - spot.position.x, 0.0f, threat.z - spot.position.z);
        // The obstacle stands on the side the normal points away from: it must face the threat.
        if (glm::dot(spot.normal, towardThreat) >= 0.0f) return false;
        const Vec3 hidden = spot.position + kUp * kHiddenHeight;
        const Vec3 ray = hidden - eye;
        const float length = glm::length(ray);
        RayHit hit;
        // The length test comes first, since a zero ray has no direction to divide out.
        return length > 0.0f && physics.raycast(eye, ray / length, length, hit, blockers);
    };
    // The cells cover a square: from.x of 10 and a maxDistance of 6 span 4 to 16, cells 1 to 4.
    // The distance test below cuts the corners.
    for (int x = cellIndex(from.x - maxDistance); x <= cellIndex(from.x + maxDistance); ++x)
        for (int z = cellIndex(from.z - maxDistance); z <= cellIndex(from.z + maxDistance); ++z) {
            const auto cell = grid_.find(cellAt(x, z));
            if (cell == grid_.end()) continue;
            for (int i : cell->second) {
                const CoverSpot& spot = spots_[static_cast<std::size_t>(i)];
                const float distance = glm::distance(from, spot.position);
                if (distance > maxDistance) continue;
                if (const auto held = holderOfSpot_.find(i); held != holderOfSpot_.end() && held->second != owner)
                    continue;
                // The raycast is the costly test, so it runs last.
                if (!hides(spot)) continue;
                // At 5 m with a maxDistance of 20 the rating is 0.75.
                rated.emplace_back(&spot, 1.0f - distance / maxDistance);
            }
        }
    const auto better = [](const RatedCover& a, const RatedCover& b) { return a.second > b.second; };
    const auto kept = std::min(rated.size(), static_cast<std::size_t>(count));
    std::partial_sort(rated.begin(), rated.begin() + static_cast<std::ptrdiff_t>(kept), rated.end(), better);
    rated.resize(kept);
    return rated;
}

bool CoverMap::reserve(const CoverSpot* spot, int owner) {
    const int index = indexOf(spot);
    if (index < 0) return false;
    if (const auto held = holderOfSpot_.find(index); held != holderOfSpot_.end()) return held->second == owner;
    // The old spot is let go once the new one is known to be free, so a refused owner keeps what
    // it had.
    release(owner);
    holderOfSpot_[index] = owner;
    spotOfOwner_[owner] = index;
    return true;
}

void CoverMap::release(int owner) {
    const auto held = spotOfOwner_.find(owner);
    if (held == spotOfOwner_.end()) return;
    holderOfSpot_.erase(held->second);
    spotOfOwner_.erase(held);
}

int CoverMap::holder(const CoverSpot* spot) const {
    // A foreign pointer gives index -1, which reserve() never stores, so the answer is -1.
    const auto held = holderOfSpot_.find(indexOf(spot));
    return held == holderOfSpot_.end() ? -1 : held->second;
}

}  // namespace sl
