#pragma once

#include "modes/autoplay/AimControl.hpp"
#include "modes/autoplay/AutoplayTuning.hpp"
#include "modes/autoplay/CoverPlan.hpp"
#include "modes/autoplay/RouteFollower.hpp"
#include "modes/autoplay/TargetPicker.hpp"
#include "modes/autoplay/TriggerControl.hpp"
#include "modes/autoplay/VantagePoint.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

class Engine;
class NavSurface;
class playercontroller;

/// A bot that plays the player's part through the player's own virtual inputs, the ones a
/// person's devices feed ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1", "Reload",
/// "Aim", "Crouch", "Sprint", "Jump"), so it can do nothing a person could not: it walks a navmesh route
/// to the nearest enemy, turns toward it no faster than a hand, shoots once it has reacted and
/// the crosshair is on it, reloads, backs away from a zombie, hides when badly hurt and jumps
/// and sidesteps when a route makes no progress. Driven once before every frame; deterministic
/// (its only chance is the engine's seeded random).
class Autoplay {
public:
    explicit Autoplay(Engine& engine, AutoplayTuning tuning = {});
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Reads the world as the last frame left it and sets the inputs for the coming one. Takes over
    /// the player of whatever scene is loaded; with no living player, or the game frozen, the
    /// inputs rest.
    void drive();
    /// Puts every input the bot drives at rest, so the player's devices and scripts own them again.
    void release();

private:
    /// The player to play, taken over afresh when the one played last is gone.
    playercontroller* player();
    /// Where to walk this frame, as a horizontal world direction (zero: stand), with a gun that
    /// reaches `gunRange` metres.
    Vec3 walkDirection(NavSurface* surface, const playercontroller& body, const std::optional<Target>& target,
                       float gunRange, double now);
    /// Holds the player's inputs for the coming frame.
    void press(const playercontroller& body, const Vec3& walk, const LookAxes& look, const TriggerPull& pull,
               bool sprint, bool jump);

    Engine& engine_;
    AutoplayTuning tuning_;
    TargetPicker targets_;
    RouteFollower route_;
    AimControl aim_;
    TriggerControl trigger_;
    CoverPlan cover_;
    VantagePoint vantage_;
    BehaviourRef<playercontroller> player_;
    double unstickUntil_ = -1.0;
    float sidestep_ = 1.0f;
    bool crouchTapped_ = false;
};

}  // namespace sl
