#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ai/nav/NavTypes.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class PhysicsWorld;

/// A cover spot and how well it suits: higher is better.
using RatedCover = std::pair<const CoverSpot*, float>;

/// The cover spots of a level in a grid for lookup near a point, rated against a threat on
/// demand, and held by one agent at a time so two do not run for the same spot.
class CoverMap {
public:
    /// Takes `spots` as found; the pointers it hands out stay valid while it lives.
    explicit CoverMap(std::vector<CoverSpot> spots = {});

    const std::vector<CoverSpot>& spots() const { return spots_; }

    /// Up to `count` spots within `maxDistance` of `from` that hide from a threat standing at
    /// `threat` (its feet): the obstacle lies towards the threat and a ray of `physics` on
    /// `blockers` from the threat's eye to the spot at a crouching height is blocked. Nearer to
    /// `from` rates higher, from 1 at `from` to 0 at `maxDistance`; best first. Spots held by an owner other than
    /// `owner` are left out.
    std::vector<RatedCover> best(const PhysicsWorld& physics, LayerMask blockers, const Vec3& from, const Vec3& threat,
                                 float maxDistance, int count, int owner) const;

    /// Holds `spot` (one of `spots()`) for `owner`, letting go of what it held before; false when
    /// another owner holds it or it is none of this map's.
    bool reserve(const CoverSpot* spot, int owner);
    /// Lets go of the spot `owner` holds, if any.
    void release(int owner);
    /// The owner holding `spot`, or -1.
    int holder(const CoverSpot* spot) const;

    /// The eye height of a threat above its feet.
    static constexpr float kThreatEyeHeight = 1.6f;
    /// The height of the body part the threat must not see.
    static constexpr float kHiddenHeight = 1.0f;

private:
    using Cell = std::int64_t;
    Cell cellOf(const Vec3& p) const;
    Cell cellAt(int x, int z) const;
    int indexOf(const CoverSpot* spot) const;

    std::vector<CoverSpot> spots_;
    std::unordered_map<Cell, std::vector<int>> grid_;
    std::unordered_map<int, int> holderOfSpot_;
    std::unordered_map<int, int> spotOfOwner_;
};

}  // namespace sl
