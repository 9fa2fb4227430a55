#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

/// The match clock, on the deathmatch's object and off until a match enables it: counts the
/// remaining time down on game time, shows it as minutes and seconds, and when less than a second
/// is left lets the manager decide the match.
class Timer final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Timer";
    static void describe(ClassBuilder<Timer>& c);

    /// "mm:ss" of `seconds` (whole minutes, then whole seconds of the minute, two digits each).
    static std::string format(float seconds);

    /// Stops the clock for good: the match was decided before the time ran out.
    void stop() { timerIsRunning = true; }
    bool stopped() const { return timerIsRunning; }

    float totalTime = 120.0f;
    BehaviourRef<UiText> timer;

protected:
    void awake() override;
    void update() override;

private:
    bool timerIsRunning = false;
};

}  // namespace sl
