#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ai/AgentAim.hpp"
#include "platform/ai/CoverPicker.hpp"
#include "platform/ai/WalkingMind.hpp"
#include "platform/ai/nav/NavTypes.hpp"

namespace sl {

class AgentGun;
class AgentMelee;
class ObjectTemplate;

/// What a soldier is doing.
enum class SoldierState { Hold, Patrol, Investigate, Evade, TakeCover, Cover, Peek, Advance, Flank, Retreat, Search };

template <>
struct EnumNames<SoldierState> {
    static constexpr std::array names{"Hold", "Patrol",  "Investigate", "Evade",   "TakeCover", "Cover",
                                      "Peek", "Advance", "Flank",       "Retreat", "Search"};
};

/// The mind of a soldier agent, on the agent's root. A few times a second it looks and listens,
/// picks its target and chooses what to do: hold or patrol, investigate a noise, take cover when
/// hurt, reloading or outnumbered, peek and fire from cover, advance, flank, retreat when nearly
/// dead, search where the target was last seen, throw a grenade at a target hiding in range,
/// strike a foe within reach. Every frame between decisions it walks the crowd's path, turns,
/// aims and works the trigger, and feeds its body's animator. A soldier that makes no progress
/// re-plans, and warps onto the mesh as a last resort.
class Soldier final : public WalkingMind {
public:
    static constexpr std::string_view kClassName = "Soldier";
    static void describe(ClassBuilder<Soldier>& c);

    SoldierState state() const { return state_; }
    /// The foe it fights, or null.
    GameObject* target() const { return target_.get(); }
    /// The cover spot it holds, if any.
    const std::optional<CoverSpot>& cover() const { return cover_.held(); }
    /// Times it re-planned after getting stuck.
    int replans() const { return replans_; }

    BehaviourRef<AgentGun> gun;
    BehaviourRef<AgentMelee> melee;
    std::shared_ptr<const ObjectTemplate> grenade;
    /// Where grenades leave the hand; in front of the eyes when empty.
    ObjectRef hand;

    // Orders.
    /// Points it walks between; with none it patrols random points within `patrolRadius` of its
    /// post, and with a radius of 0 it holds its post.
    std::vector<ObjectRef> patrolPoints;
    float patrolRadius = 8.0f;
    float patrolPause = 2.0f;
    /// With no foe in mind it heads for the nearest living foe wherever that is, instead of keeping
    /// its post: a deathmatch soldier goes looking for the fight.
    bool hunt = false;

    // Body.
    float walkSpeed = 1.8f;
    float runSpeed = 4.2f;
    float crouchEyeHeight = 1.0f;

    // Tactics.
    /// Fights from about this far; advances until it is this near.
    float engageDistance = 14.0f;
    /// Below this share of its health it retreats.
    float retreatHealth = 0.3f;
    float grenadeMinRange = 8.0f;
    float grenadeMaxRange = 25.0f;
    /// Seconds in the open trading fire before it must move.
    float exposedSeconds = 2.5f;
    float coverSeconds = 1.6f;  ///< average crouch between peeks
    float peekSeconds = 1.4f;
    float searchRadius = 8.0f;
    float searchSeconds = 12.0f;
    float investigateSeconds = 8.0f;
    /// Friends within this distance count when it weighs whether it is outnumbered.
    float friendsRadius = 15.0f;

protected:
    void awake() override;
    void decide() override;
    void frame(float dt) override;
    void applyDifficulty(const AgentDifficulty& table) override;
    void letGo() override;
    void walking() override { enter(state_); }
    float topSpeed() const override { return runSpeed; }

private:
    // Each decision: perceive, choose the state, run the state's step.
    void perceive();
    void choose();
    void enter(SoldierState state);
    // One step per state (SoldierStates.cpp).
    void hold();
    void patrol();
    /// The calm step of a hunter: on its way to the nearest living foe.
    void huntNearestFoe();
    void investigate();
    void evade();
    void takeCover();
    void inCover();
    void peek();
    void advance();
    void flank();
    /// Asks for, then takes, the way round to the flank point; true once it walks it.
    bool startFlank();
    void retreat();
    void search();
    void walkTo(const Vec3& goal, float speed);
    // Actions any state may take.
    bool tryMelee();
    bool tryGrenade();
    void throwGrenade(const Vec3& at);
    void replan();
    /// Forgets the way round a flank asked for, if any.
    void dropFlankRoute();
    SoldierState calmState() const;

    void pose();
    const Sighting* targetSighting() const;
    Vec3 threatPosition() const;
    bool underPressure() const;
    bool outnumbered() const;
    bool timeIn(float seconds) const;

    float baseGunDamage_ = 0.0f;
    float baseMeleeDamage_ = 0.0f;
    AgentAim aim_;
    CoverPicker cover_;

    SoldierState state_ = SoldierState::Hold;
    double stateSince_ = 0.0;
    ObjectRef target_;
    bool targetVisible_ = false;
    Vec3 focus_{0.0f};  ///< where it investigates or searches
    bool reachedFocus_ = false;
    std::optional<Vec3> peekPoint_;  ///< beside high cover, where it steps out to shoot
    std::size_t patrolIndex_ = 0;
    double waitUntil_ = 0.0;
    double exposedSince_ = -1.0;
    double lastThrow_ = -1e9;
    double throwingUntil_ = 0.0;
    bool grenadeRolled_ = false;  ///< the throw was weighed for this hiding of the target
    bool crouch_ = false;
    int replans_ = 0;
    int stuckInARow_ = 0;
    PathTicket flankRoute_;  ///< the way round a flank waits for, or none
};

}  // namespace sl
