#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Time.hpp"

namespace sl {

class Behaviour;

/// Runs timed sequences and scheduled calls on game time, in the order they were started.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Takes `routine` for `owner` and runs it at once up to its first wait.
    void start(Behaviour& owner, Routine routine, const Time& now);
    /// Ends every sequence of `owner` where it stands (safe from inside one of them).
    void stopRoutines(const Behaviour& owner);
    /// Number of sequences of `owner` that have not finished.
    int routineCount(const Behaviour& owner) const;

    /// Calls `op` on `owner` once, `delay` seconds of game time from now.
    void schedule(Behaviour& owner, const OperationInfo& op, OpArg arg, double delay, const Time& now);
    /// Drops the pending calls of `owner`.
    void cancelCalls(const Behaviour& owner);

    /// Ends every sequence and drops every call.
    void clear();
    /// Resumes the sequences and runs the calls that are due at `now`.
    void tick(const Time& now);

private:
    struct RoutineEntry {
        Behaviour* owner;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
    };
    struct CallEntry {
        Behaviour* owner;
        const OperationInfo* op;
        OpArg arg;
        double dueGameTime;
        std::uint64_t notBeforeFrame;
        std::uint64_t order;
    };

    void resume(RoutineEntry& entry, const Time& now);
    void compact();

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<CallEntry> calls_;
    std::uint64_t nextCallOrder_ = 0;
};

}  // namespace sl
