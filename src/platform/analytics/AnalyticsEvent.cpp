/*
 * Turns an analytics event into one line of text for the log, and a clock reading into the time
 * stamp such an event carries.
 */
#include "platform/analytics/AnalyticsEvent.hpp"

#include <ctime>

#include <nlohmann/json.hpp>

namespace sl {

const char* kindName(EventKind kind) {
    switch (kind) {
        case EventKind::LevelStart: return "level_start";
        case EventKind::LevelComplete: return "level_complete";
        case EventKind::Custom: return "custom";
    }
    // Reached just by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind is not handled.
    return "custom";
}

std::string ndjsonLine(const AnalyticsEvent& event) {
    // The JSON object sorts its keys, so the line reads kind, name, session, time, whatever the
    // order here.
    const nlohmann::json line = {
        {"name", event.name}, {"kind", kindName(event.kind)}, {"time", event.localTime}, {"session", event.session}};
    // Names come from content and callers; a stray byte must not make the whole line unreadable.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string localTimeStamp(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    // The part of the second that to_time_t drops: 1234567 ms since the epoch gives 567, printed
    // as ".567".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[32];
    char zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    // strftime gives "+0200"; ISO 8601 readers expect "+02:00".
    const std::string offset = std::string(zone).size() == 5 ? std::string(zone, 3) + ":" + (zone + 3) : "Z";
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return std::string(date) + fraction + offset;
}

}  // namespace sl
