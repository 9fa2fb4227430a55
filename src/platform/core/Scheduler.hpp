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

    /// Takes `routine` for `owner` and runs it at once up to its first wait; returns its handle
    /// (which names nothing once the sequence has ended).
    RoutineHandle start(Behaviour& owner, Routine routine, const Time& now);
    /// Ends every sequence of `owner` where it stands (safe from inside one of them).
    void stopRoutines(const Behaviour& owner);
    /// Ends the sequence `routine` of `owner` where it stands (safe from inside it); nothing when it
    /// has ended or belongs to another owner.
    void stopRoutine(const Behaviour& owner, RoutineHandle routine);
    /// True while the sequence `routine` of `owner` has not ended.
    bool isRunning(const Behaviour& owner, RoutineHandle routine) const;
    /// Number of sequences of `owner` that have not finished.
    int routineCount(const Behaviour& owner) const;

    /// Calls `op` on `owner` once, `delay` seconds of game time from now.
    void schedule(Behaviour& owner, const OperationInfo& op, OpArg arg, double delay, const Time& now);
    /// Drops the pending calls of `owner`.
    void cancelCalls(const Behaviour& owner);
    /// Drops the pending calls of operation `op` of `owner`.
    void cancelCalls(const Behaviour& owner, const OperationInfo& op);

    /// Ends every sequence and drops every call.
    void clear();
    /// Resumes the sequences and runs the calls that are due at `now`.
    void tick(const Time& now);

private:
    struct RoutineEntry {
        Behaviour* owner;
        Routine::Handle handle;
        std::uint64_t id;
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
    void end(RoutineEntry& entry);
    RoutineEntry* find(const Behaviour& owner, RoutineHandle routine) const;
    void compact();

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<CallEntry> calls_;
    std::uint64_t nextCallOrder_ = 0;
    std::uint64_t nextRoutineId_ = 1;
};

}  // namespace sl
