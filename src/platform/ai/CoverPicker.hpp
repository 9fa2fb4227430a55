#pragma once

#include <optional>

#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class PhysicsWorld;

/// What cover an agent looks for.
struct CoverWant {
    Vec3 from{0.0f};    ///< where the agent stands
    Vec3 threat{0.0f};  ///< the feet of what it hides from
    /// True to get away from the threat (a retreat), false to stay in the fight.
    bool away = false;
    float maxDistance = 18.0f;
    /// Closer to the threat than this is no cover worth having.
    float minThreatDistance = 4.0f;
};

/// An agent's choice of cover among the walkable surface's spots that hide it from a threat, and
/// the one spot it holds (reserved on the surface, so two agents do not run for one spot). In a
/// fight the nearest spot wins; in a retreat, the one that takes it farthest from the threat.
class CoverPicker {
public:
    /// Spots rated per search; each costs a few rays.
    int candidates = 6;

    /// The best spot free for crowd agent `owner` that hides a body at it or a little to either
    /// side, or nothing.
    std::optional<CoverSpot> find(NavSurface& surface, int owner, const CoverWant& want,
                                  const PhysicsWorld* world) const;
    /// Holds `spot` for `owner`, letting go of the one it held; false when another holds it.
    bool reserve(NavSurface& surface, int owner, const CoverSpot& spot);
    /// Lets go of the spot held, if any.
    void release();
    /// The spot held, if any.
    const std::optional<CoverSpot>& held() const { return held_; }

    /// True when the level stops the line from a threat's eye at `threatEye` to `body`.
    static bool blocks(const Vec3& threatEye, const Vec3& body, const PhysicsWorld* world);

private:
    std::optional<CoverSpot> held_;
    NavSurface* surface_ = nullptr;
    int owner_ = -1;
};

}  // namespace sl
