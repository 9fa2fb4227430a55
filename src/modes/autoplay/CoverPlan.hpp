#pragma once

#include <optional>

#include "modes/autoplay/AutoplayTuning.hpp"
#include "modes/autoplay/TargetPicker.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class NavSurface;

/// When to break off and where to: hurt below the tuning's share of health, the bot goes to a
/// cover spot that the target's eye cannot see, holds it for a few seconds, then fights on, and
/// does not break off again for a while (health does not come back, so it would never fight).
class CoverPlan {
public:
    explicit CoverPlan(const AutoplayTuning& tuning) : tuning_(tuning) {}

    /// The spot to walk to or hold at game time `now`, or nothing while the bot should fight.
    /// `feet` is the bot's, `threat` what it fights and `health` its share of full health.
    std::optional<Vec3> spot(NavSurface* surface, const Vec3& feet, const std::optional<Target>& threat, float health,
                             double now);
    /// True while the bot has reached its spot and holds it.
    bool holding() const { return phase_ == Phase::Holding; }
    /// Back to the fight with no cover in mind (the scene changed).
    void reset();

private:
    enum class Phase { Fighting, Going, Holding };
    void fightOn(double now, double pause);

    const AutoplayTuning& tuning_;
    Phase phase_ = Phase::Fighting;
    Vec3 spot_{0.0f};
    double since_ = 0.0;
    double calmUntil_ = 0.0;
};

}  // namespace sl
