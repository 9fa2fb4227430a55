#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class PhysicsWorld;

/// What stops a look: the level and its props. Fighters' bodies do not hide each other.
inline constexpr LayerMask kSightBlockers = kNavGeometryLayers;

/// How far and how wide an agent sees and hears.
struct SensesDef {
    float viewAngle = 120.0f;  ///< full cone angle, degrees
    float viewDistance = 45.0f;
    float hearingRadius = 30.0f;
    /// A target near enough is felt in any direction (someone at the agent's back).
    float closeSense = 2.5f;
    /// Seconds a target out of sight stays remembered.
    float memorySeconds = 12.0f;
    /// The most sight rays one look may cast: the rays are the cost of seeing.
    int raysPerLook = 4;
    /// Height of a fighter's body point that the rays aim at, above its feet.
    float bodyHeight = 1.2f;
};

/// What an agent knows of one foe.
struct Sighting {
    ObjectRef target;
    bool isPlayer = false;
    bool visible = false;            ///< seen at the last look
    bool known = false;              ///< seen (or otherwise placed) at least once
    Vec3 lastSeen{0.0f};             ///< its feet where it was last seen
    double lastSeenTime = 0.0;       ///< game time of that
    double firstSeenTime = 0.0;      ///< game time it came into sight this time
    std::uint64_t listedAtLook = 0;  ///< the last look that had it among the foes
};

/// An agent's eyes, ears and memory: which foes it sees (view cone, distance, and a physics ray
/// from its eye to the foe's body that the level stops, but not the foe's own parts, the agent's
/// own or other fighters' bodies),
/// what it last heard, and where each foe was last seen. It casts at most `raysPerLook` rays a
/// look, nearest foes first, taking the rest in turn at later looks.
class AgentSenses {
public:
    SensesDef def;

    /// Looks for the foes in `foes` from `eye` facing `forward` at game time `now`. `self` is the
    /// agent's root: rays pass through its own colliders.
    void look(const GameObject& self, const Vec3& eye, const Vec3& forward, const std::vector<Fighter>& foes,
              double now, const PhysicsWorld* world);
    /// The latest noise made after `since` that this agent hears at `ear` (within the noise's
    /// radius and its own hearing), not made by `self`; nothing when none.
    std::optional<Noise> listen(const GameObject& self, const Vec3& ear, double since) const;
    /// True when a ray from `from` to `to` is stopped by nothing of the level before it gets
    /// there or reaches a part of `target`; `self`'s own parts never stop it.
    static bool clearLine(const GameObject& self, const Vec3& from, const Vec3& to, const GameObject* target,
                          const PhysicsWorld* world);

    /// The foe to fight: `lastAttacker` when it is visible or remembered, else the nearest
    /// visible foe to `from`, else the one seen last; null when it knows of none.
    const Sighting* chooseTarget(const GameObject* lastAttacker, const Vec3& from) const;
    /// What it knows of `target`, or null.
    const Sighting* memoryOf(const GameObject& target) const;
    /// Places `foe` at `where` without seeing it (it shot at the agent from out of sight).
    void hint(const Fighter& foe, const Vec3& where, double now);
    /// Foes seen at the last look.
    int visibleCount() const;
    /// Forgets every foe.
    void forget() { sightings_.clear(); }
    /// Sight rays cast by the last look.
    int raysLastLook() const { return raysLastLook_; }

private:
    /// A foe in range and in the cone at this look.
    struct Candidate {
        const Fighter* foe;
        float distance;
    };
    Sighting& remember(const Fighter& foe);

    std::vector<Candidate> candidates_;  ///< kept between looks, so a look allocates nothing
    std::size_t nextSearch_ = 0;         ///< where `remember` starts looking
    std::uint64_t looks_ = 0;

    std::vector<Sighting> sightings_;
    unsigned turn_ = 0;  ///< which far foes get the rays next
    int raysLastLook_ = 0;
};

}  // namespace sl
