#pragma once

#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/os/LocalClock.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl::test {

/// Places in the menu scene's `MenuManager.Reference` list of the panels the tests open directly.
constexpr int kSettingsPanel = 4;
constexpr int kControlsPanel = 8;

/// A player who has claimed today's daily reward, so the calendar does not open over the menu's
/// panels: the engine reads a local clock fixed on that day while this lives.
class ClaimedCalendar {
public:
    ClaimedCalendar(Engine& engine, PrefStore& prefs) : engine_(engine) {
        clock_.set({{2026, 5, 1}, 12, 0, 0}, engine.time().unscaledTime);
        engine_.provide<LocalClock>(&clock_);
        profile::set(prefs, profile::DailyRewardsFirstDayAssigned, 1);
        profile::set(prefs, profile::DailyRewardsFirstDate, "2026-05-01");
        prefs.setInt(profile::dailyRewardsDayClaimed(0), 1);
    }
    ~ClaimedCalendar() { engine_.provide<LocalClock>(nullptr); }
    ClaimedCalendar(const ClaimedCalendar&) = delete;
    ClaimedCalendar& operator=(const ClaimedCalendar&) = delete;

private:
    Engine& engine_;
    LocalClock clock_;
};

}  // namespace sl::test
