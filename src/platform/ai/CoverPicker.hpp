#pragma once

#include <optional>

#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

class GameObject;
class PhysicsWorld;

/// What cover an agent looks for.
struct CoverWant {
    Vec3 from{0.0f};    ///< where the agent stands
    Vec3 threat{0.0f};  ///< the feet of what it hides from
    const GameObject* threatObject = nullptr;
    /// True to get away from the threat (a retreat), false to stay in the fight.
    bool away = false;
    float maxDistance = 18.0f;
    /// Closer to the threat than this is no cover worth having.
    float minThreatDistance = 4.0f;
};

/// Finds the walkable surface's cover spots that hide an agent from a threat, and keeps them
/// reserved, class-wide, so two agents do not crowd into one. A spot protects when a ray from
/// the threat's eye to a crouching body at the spot is stopped by something other than a fighter;
/// spots are rated by how near they are and, for a retreat, by how far from the threat; the rays
/// are cast for the best rated first, `raysPerSearch` at most.
class CoverPicker {
public:
    int raysPerSearch = 6;
    float crouchBodyHeight = 0.8f;
    float threatEyeHeight = 1.5f;

    /// The best free spot for `self`, or nothing.
    std::optional<CoverSpot> find(const GameObject& self, NavSurface& surface, const CoverWant& want,
                                  const PhysicsWorld* world);
    /// Reserves `spot` for `self` (releasing the one it held).
    void reserve(const GameObject& self, const CoverSpot& spot);
    /// Frees the spot `self` holds.
    void release(const GameObject& self);
    /// The spot held, if any.
    const std::optional<CoverSpot>& held() const { return held_; }

    /// True when something other than a fighter stops the line from `threatEye` to `body`.
    static bool blocks(const GameObject& self, const Vec3& threatEye, const Vec3& body, const GameObject* threatObject,
                       const PhysicsWorld* world);
    /// Forgets every reservation (a scene load, a test).
    static void clearReservations();

private:
    std::optional<CoverSpot> held_;
};

}  // namespace sl
