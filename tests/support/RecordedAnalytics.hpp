#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/analytics/Analytics.hpp"
#include "platform/analytics/MemorySink.hpp"
#include "platform/core/Engine.hpp"

namespace sl::test {

/// The analytics package of a run, kept in memory and offered to `engine`, with the events read
/// back as the log would show them. Nothing is written to disk.
class RecordedAnalytics {
public:
    struct Event {
        std::string name;
        std::string kind;
        bool operator==(const Event&) const = default;
    };

    explicit RecordedAnalytics(Engine& engine) : engine_(engine), analytics_(sink_) { engine_.provide(&analytics_); }
    ~RecordedAnalytics() { engine_.provide<Analytics>(nullptr); }
    RecordedAnalytics(const RecordedAnalytics&) = delete;
    RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;

    /// Every event sent so far, oldest first, once the writer has handed them all on.
    std::vector<Event> events() {
        analytics_.flush();
        std::vector<Event> events;
        for (const std::string& line : sink_.lines()) {
            const nlohmann::json j = nlohmann::json::parse(line);
            events.push_back({j.at("name").get<std::string>(), j.at("kind").get<std::string>()});
        }
        return events;
    }
    /// The names of `events()`.
    std::vector<std::string> names() {
        std::vector<std::string> names;
        for (const Event& e : events())
            names.push_back(e.name);
        return names;
    }

private:
    Engine& engine_;
    MemorySink sink_;
    Analytics analytics_;
};

}  // namespace sl::test
