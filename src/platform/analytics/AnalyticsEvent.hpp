#pragma once

#include <chrono>
#include <string>

namespace sl {

/// What an analytics event reports: a level begun, a level won, or anything else by name.
enum class EventKind { LevelStart, LevelComplete, Custom };

/// One event as it is kept: its name, its kind, when it happened on the player's clock and the
/// run that sent it.
struct AnalyticsEvent {
    std::string name;
    EventKind kind = EventKind::Custom;
    std::string localTime;
    std::string session;
};

/// The kind as the event log spells it: "level_start", "level_complete" or "custom".
const char* kindName(EventKind kind);

/// `event` as one line of JSON ending in a newline, with the fields "name", "kind", "time" and
/// "session"; any text is escaped, and bytes that are no UTF-8 become U+FFFD, so the line always
/// parses.
std::string ndjsonLine(const AnalyticsEvent& event);

/// `at` on the local clock in ISO 8601 with milliseconds and the zone's offset
/// ("2031-04-05T18:07:09.042+02:00"), so a reader can line events up with the player's day.
std::string localTimeStamp(std::chrono::system_clock::time_point at);

}  // namespace sl
