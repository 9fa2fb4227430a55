/*
 * Steps through three phases, fighting, going to cover and holding it, then back to fighting. One
 * time marks when the current phase began and another bars a new retreat until it has passed.
 * Phases change only when the spot is asked for, so it has to be asked each frame.
 */
#include "modes/autoplay/CoverPlan.hpp"

#include "platform/ai/nav/NavSurface.hpp"

namespace sl {
namespace {

// Horizontal metres within which the spot counts as reached.
constexpr float kSpotReach = 0.6f;
// Seconds before a bot that found no spot looks again.
constexpr double kRetrySeconds = 2.0;

}  // namespace

void CoverPlan::reset() {
    phase_ = Phase::Fighting;
    calmUntil_ = 0.0;
}

// The pause is 2 seconds after a search that found nothing, and the longer cooldown after cover
// was held or not reached in time.
void CoverPlan::fightOn(double now, double pause) {
    phase_ = Phase::Fighting;
    calmUntil_ = now + pause;
}

std::optional<Vec3> CoverPlan::spot(NavSurface* surface, const Vec3& feet, const std::optional<Target>& threat,
                                    float health, double now) {
    switch (phase_) {
        case Phase::Fighting: {
            if (health >= tuning_.hurtShare || now < calmUntil_ || !threat || !surface || !surface->ready())
                return std::nullopt;
            const auto best = surface->bestCover(feet, threat->feet, tuning_.coverRange, 1);
            if (best.empty()) {
                fightOn(now, kRetrySeconds);
                return std::nullopt;
            }
            spot_ = best.front().first->position;
            phase_ = Phase::Going;
            since_ = now;
            return spot_;
        }
        case Phase::Going: {
            const Vec3 offset = spot_ - feet;
            if (glm::length(Vec3(offset.x, 0.0f, offset.z)) <= kSpotReach) {
                phase_ = Phase::Holding;
                // Restarts the clock, so the holding time counts from arrival and not from setting
                // out.
                since_ = now;
            } else if (now - since_ > tuning_.coverSearchSeconds) {
                fightOn(now, tuning_.coverCooldownSeconds);
                return std::nullopt;
            }
            return spot_;
        }
        case Phase::Holding:
            if (now - since_ >= tuning_.coverSeconds) {
                fightOn(now, tuning_.coverCooldownSeconds);
                return std::nullopt;
            }
            return spot_;
    }
    return std::nullopt;
}

}  // namespace sl
