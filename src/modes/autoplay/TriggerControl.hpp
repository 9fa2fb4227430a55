#pragma once

#include <optional>

#include "modes/autoplay/AutoplayTuning.hpp"
#include "modes/autoplay/TargetPicker.hpp"

namespace sl {

class GameObject;
class PhysicsWorld;
class raycastfire;

/// The rounds of the gun in hand, as the ammo display shows them.
struct Magazine {
    int rounds = 0;
    int size = 0;
};

/// What the trigger finger and the reload key do in the coming frame.
struct TriggerPull {
    bool aim = false;  ///< the sights raised, for the narrower spread
    bool fire = false;
    bool reload = false;
};

/// The trigger finger, the sights and the reload key: raises the sights at a target in sight and
/// fires at it once a person's reaction time has passed since it came into view and while the
/// crosshair is on it; reloads an empty magazine at once and a low one while nothing is in sight.
class TriggerControl {
public:
    explicit TriggerControl(const AutoplayTuning& tuning) : tuning_(tuning) {}

    /// True when the first thing the firer's ray meets, past the player's own body `player`, is
    /// a part of `target`: the crosshair is on it and the line is clear.
    static bool crosshairOn(const raycastfire& firer, const GameObject& player, const GameObject& target,
                            const PhysicsWorld& world);

    /// The pull for `target` (or none) at game time `now`, the crosshair on it or not, with
    /// `magazine` in the gun (nothing when no gun is drawn).
    TriggerPull decide(const std::optional<Target>& target, bool crosshairOnTarget,
                       const std::optional<Magazine>& magazine, double now);

private:
    const AutoplayTuning& tuning_;
    ObjectRef seen_;
    double seenSince_ = 0.0;
    double lastSeen_ = -1e9;
};

}  // namespace sl
