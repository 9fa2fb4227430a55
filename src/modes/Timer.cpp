/*
 * Counts down once per frame and hands over to TeamDeathManager a single time; `timerIsRunning`
 * set to true means the clock has stopped.
 */
#include "modes/Timer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modes/TeamDeathManager.hpp"

namespace sl {

void Timer::describe(ClassBuilder<Timer>& c) {
    c.field("totalTime", &Timer::totalTime);
    c.field("timer", &Timer::timer);
    c.runtime("timerIsRunning", &Timer::timerIsRunning);
}

// 125.9 gives "02:05"; a negative time reads "00:00".
std::string Timer::format(float seconds) {
    const float t = std::max(seconds, 0.0f);
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

void Timer::awake() {
    // Off in every mode until a match starts it.
    setEnabled(false);
}

void Timer::update() {
    if (timerIsRunning) return;
    // A step from 1.0 to 0.98 still shows "00:00"; the next frame ends the match.
    if (totalTime >= 1.0f) {
        totalTime -= static_cast<float>(time().deltaTime);
        if (UiText* text = timer.get()) text->setText(format(totalTime));
        return;
    }
    // Set before the call, so later frames return early.
    timerIsRunning = true;
    if (TeamDeathManager* manager = TeamDeathManager::Instance()) manager->TimerStats();
}

}  // namespace sl
