#include "platform/core/Scheduler.hpp"

#include <algorithm>

namespace sl {
namespace {

// Accumulated frame times drift by a few ulps; a wait of 2 s at 50 frames a second must still
// end on the 100th frame.
constexpr double kTimeEpsilon = 1e-6;

RoutineClock gClock;

void setClock(const Time& now) {
    gClock = {now.gameTime, now.frameCount};
}

}  // namespace

RoutineClock& routineClock() {
    return gClock;
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    calls_.clear();
}

RoutineHandle Scheduler::start(Behaviour& owner, Routine routine, const Time& now) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back(std::make_unique<RoutineEntry>(RoutineEntry{&owner, h, id}));
    // The vector may grow while the routine runs: keep the entry, not the slot.
    RoutineEntry& entry = *routines_.back();
    resume(entry, now);
    return RoutineHandle{id};
}

void Scheduler::resume(RoutineEntry& entry, const Time& now) {
    setClock(now);
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.cancelled || entry.handle.done()) {
        entry.handle.destroy();
        entry.handle = {};
        entry.owner = nullptr;
    }
}

void Scheduler::end(RoutineEntry& entry) {
    if (entry.running) {
        // Its frame is on the stack right now: destroy it once it suspends.
        entry.cancelled = true;
    } else {
        entry.handle.destroy();
        entry.handle = {};
        entry.owner = nullptr;
    }
}

void Scheduler::stopRoutines(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) end(*r);
}

Scheduler::RoutineEntry* Scheduler::find(const Behaviour& owner, RoutineHandle routine) const {
    for (const auto& r : routines_)
        if (r->id == routine.id) return r->owner == &owner && !r->cancelled ? r.get() : nullptr;
    return nullptr;
}

void Scheduler::stopRoutine(const Behaviour& owner, RoutineHandle routine) {
    if (RoutineEntry* entry = find(owner, routine)) end(*entry);
}

bool Scheduler::isRunning(const Behaviour& owner, RoutineHandle routine) const {
    return find(owner, routine) != nullptr;
}

int Scheduler::routineCount(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [&](const auto& r) { return r->owner == &owner && !r->cancelled; }));
}

void Scheduler::schedule(Behaviour& owner, const OperationInfo& op, OpArg arg, double delay, const Time& now) {
    calls_.push_back({&owner, &op, std::move(arg), now.gameTime + delay, now.frameCount + 1, nextCallOrder_++});
}

void Scheduler::cancelCalls(const Behaviour& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.owner = nullptr;
}

void Scheduler::cancelCalls(const Behaviour& owner, const OperationInfo& op) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.op == &op) c.owner = nullptr;
}

void Scheduler::tick(const Time& now) {
    const auto isDue = [&](double dueTime, std::uint64_t notBeforeFrame) {
        return now.frameCount >= notBeforeFrame && now.gameTime + kTimeEpsilon >= dueTime;
    };
    // Only the entries that exist now: a sequence started by another waits for the next frame.
    const std::size_t routineCountNow = routines_.size();
    for (std::size_t i = 0; i < routineCountNow; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (!entry.owner || entry.cancelled) continue;
        const auto& promise = entry.handle.promise();
        if (isDue(promise.resumeAtGameTime, promise.resumeAtFrame)) resume(entry, now);
    }

    // Due calls run by due time, then by the order they were scheduled in.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& c : calls_)
        if (c.owner && isDue(c.dueGameTime, c.notBeforeFrame)) due.emplace_back(c.dueGameTime, c.order);
    std::sort(due.begin(), due.end());
    for (const auto& [dueTime, order] : due) {
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [&wanted = order](const auto& c) { return c.order == wanted; });
        // An earlier call may have cancelled this one.
        if (it == calls_.end() || !it->owner) continue;
        Behaviour* owner = std::exchange(it->owner, nullptr);
        const OperationInfo* op = it->op;
        const OpArg arg = it->arg;  // the call may schedule more and move the vector
        op->call(*owner, arg);
    }
    compact();
}

void Scheduler::compact() {
    std::erase_if(routines_, [](const auto& r) { return r->owner == nullptr && !r->running; });
    std::erase_if(calls_, [](const CallEntry& c) { return c.owner == nullptr; });
}

}  // namespace sl
