#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/analytics/EventSink.hpp"

namespace sl {

/// Carries event lines from the frame to a sink on a thread of its own, so the frame never waits
/// for the disk: `enqueue` only takes a short lock, and the thread hands everything queued since
/// its last write to the sink in one batch. Destroying the writer flushes what is queued.
class EventWriter {
public:
    /// Starts the thread; `sink` must outlive the writer.
    explicit EventWriter(EventSink& sink);
    /// Writes what is still queued, then stops the thread.
    ~EventWriter();
    EventWriter(const EventWriter&) = delete;
    EventWriter& operator=(const EventWriter&) = delete;

    /// Queues `line` and returns at once, however slow the sink is.
    void enqueue(std::string line);
    /// Waits until every line queued before the call has been handed to the sink (on exit, and
    /// for a reader that wants to see the lines).
    void flush();
    /// How many batches the sink refused since the last call; the caller reports them.
    std::uint64_t takeFailures();

private:
    void run();

    EventSink& sink_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::string queued_;
    std::uint64_t enqueuedCount_ = 0;
    std::uint64_t writtenCount_ = 0;
    std::uint64_t failures_ = 0;
    bool stopping_ = false;
    std::thread thread_;  ///< last: it starts once every other member is ready
};

}  // namespace sl
