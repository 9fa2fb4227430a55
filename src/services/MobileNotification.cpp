/*
 * Schedules and clears the come-back reminder and keeps two hints in the profile, one for the
 * notification kind and one for the hours of the daily reward. The life-cycle methods decide when
 * to call `scheduleReminder` or `cancelEverything`, and `AndroidNotification` does the actual
 * sending. `checkTime` works apart from that: it reads the stored claim time as text, parses it
 * and writes a number of hours. The two free functions at the end convert between a time and that
 * text, so their formats must stay in step.
 */
#include "services/MobileNotification.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace sl {

void MobileNotification::describe(ClassBuilder<MobileNotification>& c) {
    c.field("repeatAfterHours", &MobileNotification::repeatAfterHours);
    c.field("repeatAfterMinutes", &MobileNotification::repeatAfterMinutes);
    c.field("repeatAfterSeconds", &MobileNotification::repeatAfterSeconds);
    c.field("randomText", &MobileNotification::randomText, {.minCount = 1});
    c.op("CheckNotification", &MobileNotification::CheckNotification);
    c.op("checkTime", &MobileNotification::checkTime);
}

Notifications* MobileNotification::notifications() const {
    return engine().service<Notifications>();
}

// A clock service, when the run supplies one, decides the time for both the reminders and the
// reward hours; the system clock is the fallback.
WallTime MobileNotification::now() const {
    const WallClock* clock = engine().service<WallClock>();
    return clock ? clock->now() : std::chrono::system_clock::now();
}

void MobileNotification::awake() {
    // The start scene carries it and loads once a run, so there is never a second one to keep out.
    engine().dontDestroyOnLoad(gameObject());
    // This has to happen before `start` schedules, or the new reminder would be wiped along with
    // the old ones.
    cancelEverything();
}

void MobileNotification::start() {
    // Seeds the remembered setting with the stored one, so the first `update` does not take a
    // setting that was already off for a fresh switch-off.
    remindersOn_ = profile::get(prefs(), profile::Reminders);
    scheduleReminder();
}

void MobileNotification::update() {
    // Turned off in the settings: whatever is pending goes at once.
    const bool on = profile::get(prefs(), profile::Reminders);
    // Only the step from on to off cancels, so the old value must be compared before it is
    // overwritten. Switching on schedules nothing here; the next reminder comes when the game is
    // next paused.
    if (remindersOn_ && !on) cancelEverything();
    remindersOn_ = on;
}

void MobileNotification::onApplicationPause(bool paused) {
    if (paused)
        scheduleReminder();
    else
        cancelEverything();
}

void MobileNotification::cancelEverything() {
    if (Notifications* n = notifications()) {
        n->cancelAllDisplayed();
        n->cancelAll();
    }
}

void MobileNotification::scheduleReminder() {
    if (!profile::get(prefs(), profile::Reminders)) {
        cancelEverything();
        return;
    }
    // Checked before the draw, because with no texts there is no valid index to pick.
    if (randomText.empty()) return;
    const std::string& text = randomText[engine().random().range(0, static_cast<int>(randomText.size()))];
    AndroidNotification(std::string(kChannelId), std::string(kTitle), text, true, std::string(kSmallIcon),
                        std::string(kLargeIcon));
}

// The "Reminders" setting is not consulted here; `scheduleReminder` tests it before calling.
void MobileNotification::AndroidNotification(const std::string& Id, const std::string& title, const std::string& text,
                                             bool shouldRepeat, const std::string& smallIcon,
                                             const std::string& largeIcon) {
    Notifications* package = notifications();
    if (!package) return;
    package->registerChannel({.id = Id,
                              .name = std::string(kChannelName),
                              .description = std::string(kChannelDescription),
                              .importance = 3});
    // Left empty, interval and group describe a one-off notification. With the defaults of 24, 0
    // and 0 the reminder repeats every 24 hours, the same span as the wait before it first fires.
    std::optional<std::chrono::seconds> repeatInterval;
    std::string group;
    if (shouldRepeat) {
        repeatInterval = std::chrono::hours(repeatAfterHours) + std::chrono::minutes(repeatAfterMinutes) +
                         std::chrono::seconds(repeatAfterSeconds);
        group = kGroup;
    }
    const Notification notification{.title = title,
                                    .text = text,
                                    .smallIcon = smallIcon,
                                    .largeIcon = largeIcon,
                                    .fireTime = now() + std::chrono::hours(repeatAfterHours),
                                    .autoCancel = true,
                                    .repeatInterval = repeatInterval,
                                    .group = group};
    // The returned id is the handle for the status query and for the cancel or update that
    // follows, so these act on this notification.
    const int id = package->send(notification, Id);
    switch (package->status(id)) {
        case NotificationStatus::Delivered:
            Log::debug("Delivered");
            package->cancel(id);
            break;
        case NotificationStatus::Scheduled: package->update(id, notification, Id); break;
        default: break;
    }
}

void MobileNotification::CheckNotification(State s) {
    const int hint = s == State::FreeCombination ? 1 : s == State::DailyReward ? 2 : 0;
    profile::set(prefs(), profile::Notify, hint);
}

void MobileNotification::checkTime() {
    const WallTime current = now();
    const std::string claimed = getRewardTime(current);
    const std::optional<WallTime> from = parseLocalDateTime(claimed);
    if (!from)
        Log::warning("MobileNotification: \"Reward_Claim_Datetime\" holds \"" + claimed +
                     "\", not a date and time; the hours count from now");
    // An unreadable date is replaced by `current`, which makes the difference exactly zero and
    // stores 23.
    const double h = std::chrono::duration<double, std::ratio<3600>>(current - from.value_or(current)).count();
    if (h >= 23.0) {
        profile::set(prefs(), profile::NotifyTime, 24);
        return;
    }
    const int hours = static_cast<int>(std::trunc(23.0 - h));
    profile::set(prefs(), profile::NotifyTime, hours == 0 ? 1 : hours);
}

// The fallback is only returned, not saved, so the profile entry stays absent.
std::string MobileNotification::getRewardTime(WallTime currentDatetime) const {
    if (profile::exists(prefs(), profile::Reward_Claim_Datetime))
        return profile::get(prefs(), profile::Reward_Claim_Datetime);
    return localDateTimeText(currentDatetime);
}

std::string localDateTimeText(WallTime t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // A four-digit year gives 19 characters and the terminator, well within the buffer. Fractions
    // of a second are lost.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<WallTime> parseLocalDateTime(const std::string& text) {
    std::tm local{};
    int consumed = 0;
    // `%n` stores how far the reading got and does not count towards the six fields; comparing it
    // with the length rejects text that goes on after the seconds.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    // `tm` counts years from 1900 and months from 0, so 2024-03-14 becomes year 124 and month 2.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value lets `mktime` work out whether daylight saving applies on that date; the
    // zero from the initialisation would state that it does not, which could shift summer times by
    // an hour.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace sl
