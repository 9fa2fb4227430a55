/*
 * Turns what an agent knows of its target into aim and trigger pulls. `track` and `release` only
 * store that knowledge; `update` reads it once a frame, points the gun with the error of the
 * moment and switches between a burst and the pause after it. `setDifficulty` supplies the times
 * and errors used by both.
 */
#include "platform/ai/AgentAim.hpp"

#include <algorithm>

#include "platform/ai/AgentDifficulty.hpp"
#include "platform/ai/AgentGun.hpp"

namespace sl {

void AgentAim::setDifficulty(const AgentDifficulty& difficulty) {
    reactionTime_ = difficulty.reactionTime;
    firstError_ = difficulty.aimError;
    settledError_ = difficulty.settledAimError;
    settleTime_ = difficulty.aimSettleTime;
}

void AgentAim::track(const ObjectRef& target, const Vec3& point, bool visible, double sightSince) {
    target_ = target;
    point_ = point;
    visible_ = visible;
    sightSince_ = sightSince;
}

// The gun is not touched here: a burst under way ends in the next `update`, which finds no target.
void AgentAim::release() {
    target_ = {};
    visible_ = false;
}

float AgentAim::errorRadians(double now) const {
    const float onTarget = static_cast<float>(now - sightSince_) - reactionTime_;
    const float settled = settleTime_ > 0.0f ? std::clamp(onTarget / settleTime_, 0.0f, 1.0f) : 1.0f;
    return glm::radians(firstError_ + (settledError_ - firstError_) * settled);
}

void AgentAim::update(AgentGun* gun, double now, float dt, Random& random) {
    if (!gun) return;
    const bool reacted = visible_ && now - sightSince_ >= reactionTime_;
    const bool mayFire = target_ && allowed_ && reacted && !gun->reloading();
    if (target_) gun->aim(point_, errorRadians(now));
    if (gun->rounds() <= 0) gun->reload();

    if (firing_) {
        // A burst ends after its rounds, or when the shot is no longer there.
        if (!mayFire || gun->burstCount() >= burstRounds_) {
            firing_ = false;
            gun->trigger(false);
            pauseLeft_ = random.range(burst.minPause, burst.maxPause);
        }
        return;
    }
    // The pause also runs down while no shot is allowed.
    pauseLeft_ = std::max(0.0f, pauseLeft_ - dt);
    if (!mayFire || pauseLeft_ > 0.0f) return;
    burstRounds_ = random.range(burst.minRounds, burst.maxRounds + 1);
    firing_ = true;
    gun->trigger(true);
}

}  // namespace sl
