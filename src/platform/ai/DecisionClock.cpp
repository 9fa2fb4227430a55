#include "platform/ai/DecisionClock.hpp"

#include <cmath>

namespace sl {
namespace {

// Successive phases step by the golden ratio's fraction: any number of agents stays evenly spread.
constexpr double kPhaseStep = 0.6180339887498949;

double nextPhase() {
    static double phase = 0.0;
    phase = std::fmod(phase + kPhaseStep, 1.0);
    return phase;
}

}  // namespace

void DecisionClock::start(double now, double interval) {
    interval_ = interval > 0.0 ? interval : 0.08;
    next_ = now + interval_ * nextPhase();
}

bool DecisionClock::due(double now) {
    if (now < next_) return false;
    next_ += interval_;
    // After a long frame the clock does not fire again and again to catch up: it skips ahead,
    // keeping its phase.
    if (next_ <= now) next_ += (std::floor((now - next_) / interval_) + 1.0) * interval_;
    return true;
}

}  // namespace sl
