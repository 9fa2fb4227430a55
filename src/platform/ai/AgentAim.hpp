#pragma once

#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

class AgentGun;
struct AgentDifficulty;

/// How a burst goes: a few rounds, then a pause.
struct BurstDef {
    int minRounds = 3;
    int maxRounds = 5;
    float minPause = 0.35f;
    float maxPause = 0.9f;
};

/// An agent's aim at one target and its trigger finger: no shot before the reaction time has
/// passed since the target came into sight, an aim error that shrinks with time on target (from
/// the difficulty's first error to its settled one), bursts of a few rounds with pauses, and a
/// reload when the magazine runs dry.
class AgentAim {
public:
    BurstDef burst;

    void setDifficulty(const AgentDifficulty& difficulty);
    /// The target to aim at: `point` on its body, `visible` now, in sight since `sightSince`.
    void track(const ObjectRef& target, const Vec3& point, bool visible, double sightSince);
    /// No target: the trigger goes up and the aim settles back.
    void release();
    /// Whether the mind lets it shoot now (in cover it may not).
    void allowFire(bool allowed) { allowed_ = allowed; }

    /// Once a frame: aims `gun` with the current error and works its trigger.
    void update(AgentGun* gun, double now, float dt, Random& random);

    bool hasTarget() const { return static_cast<bool>(target_); }
    const Vec3& point() const { return point_; }
    /// The error of the next shot, in radians of cone half-angle.
    float errorRadians(double now) const;
    bool firing() const { return firing_; }

private:
    ObjectRef target_;
    Vec3 point_{0.0f};
    bool visible_ = false;
    double sightSince_ = 0.0;
    bool allowed_ = true;
    bool firing_ = false;
    int burstRounds_ = 0;  ///< rounds of the burst under way
    float pauseLeft_ = 0.0f;
    float reactionTime_ = 0.6f;
    float firstError_ = 6.0f;
    float settledError_ = 1.5f;
    float settleTime_ = 2.0f;
};

}  // namespace sl
