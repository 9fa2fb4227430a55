/*
 * Batches lines between two threads: callers append to one shared string under the mutex, and the
 * writer thread takes the whole string and writes it unlocked. Two running line counts tell flush
 * how far the writer has come.
 */
#include "platform/analytics/EventWriter.hpp"

#include <utility>

namespace sl {

EventWriter::EventWriter(EventSink& sink) : sink_(sink), thread_([this] { run(); }) {}

EventWriter::~EventWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void EventWriter::enqueue(std::string line) {
    {
        const std::lock_guard lock(mutex_);
        queued_ += line;
        ++enqueuedCount_;
    }
    wake_.notify_one();
}

// The target is fixed on entry, so lines queued later do not prolong the wait. Refused batches
// count as written too, so a failing sink cannot block it.
void EventWriter::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = enqueuedCount_;
    written_.wait(lock, [&] { return writtenCount_ >= target; });
}

std::uint64_t EventWriter::takeFailures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, 0);
}

void EventWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        // Stopping waits for an empty queue, so the last lines still go out.
        if (queued_.empty() && stopping_) return;
        std::string batch = std::move(queued_);
        queued_.clear();
        const std::uint64_t batchEnd = enqueuedCount_;
        // The sink runs unlocked: the frame keeps queueing while the disk is slow.
        lock.unlock();
        const bool kept = sink_.append(batch);
        lock.lock();
        if (!kept) ++failures_;
        writtenCount_ = batchEnd;
        written_.notify_all();
    }
}

}  // namespace sl
