#include "platform/analytics/Analytics.hpp"

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/core/Log.hpp"

namespace sl {
namespace {

std::string newSessionId() {
    // The game's seeded random would give every run of a seed the same id.
    std::random_device device;
    const std::uint64_t id = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                             static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

}  // namespace

Analytics::Analytics(EventSink& sink) : session_(newSessionId()), writer_(sink) {}

void Analytics::levelStart(std::string_view level) {
    send(level, EventKind::LevelStart);
}

void Analytics::levelComplete(std::string_view level) {
    send(level, EventKind::LevelComplete);
}

void Analytics::customEvent(std::string_view name) {
    send(name, EventKind::Custom);
}

void Analytics::send(std::string_view name, EventKind kind) {
    // The writer's thread may not log; the batches it could not keep are told here, on the main
    // loop, before the next event joins the queue.
    if (const std::uint64_t failed = writer_.takeFailures())
        Log::warning("Analytics: " + std::to_string(failed) + " batch(es) of events could not be written");
    writer_.enqueue(ndjsonLine({.name = std::string(name),
                                .kind = kind,
                                .localTime = localTimeStamp(std::chrono::system_clock::now()),
                                .session = session_}));
}

}  // namespace sl
