#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsEvent.hpp"
#include "platform/analytics/EventWriter.hpp"

namespace sl {

class EventSink;

/// The game's analytics package: stamps each event with the local time and this run's session id
/// and keeps it as one line in its sink, written off the frame. Nothing leaves the machine. Made
/// once per run and offered to behaviours as an engine service; called on the main loop only.
class Analytics {
public:
    /// Starts a session that writes to `sink`, which must outlive this.
    explicit Analytics(EventSink& sink);
    /// Flushes the events still queued.
    ~Analytics() = default;

    /// A level named `level` has begun.
    void levelStart(std::string_view level);
    /// A level named `level` was won.
    void levelComplete(std::string_view level);
    /// Any other event, by its name.
    void customEvent(std::string_view name);

    /// Waits until every event sent so far is in the sink.
    void flush() { writer_.flush(); }
    /// This run's id: 16 hexadecimal digits, new each run.
    const std::string& session() const { return session_; }

private:
    void send(std::string_view name, EventKind kind);

    std::string session_;
    EventWriter writer_;
};

}  // namespace sl
