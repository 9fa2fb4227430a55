#pragma once

namespace sl {

/// When an agent next thinks: every `interval` seconds of game time, each agent at its own phase
/// of the interval (spread class-wide as agents start), so the decisions of many agents fall
/// evenly across frames and the cost per frame stays flat.
class DecisionClock {
public:
    /// Starts the clock at game time `now` with the next phase of the class-wide spread.
    void start(double now, double interval);
    /// True once per interval: the agent decides this frame.
    bool due(double now);
    double interval() const { return interval_; }

private:
    double interval_ = 0.08;
    double next_ = 0.0;
};

}  // namespace sl
