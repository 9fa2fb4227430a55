/*
 * Passes a script component's requests on to the engine, reached through the object it sits on, so
 * object_ must be set before these calls. Sequences and delayed calls live in the engine's
 * scheduler, which is given this behaviour as their owner; the checks on whether they may start
 * are made here first.
 */
#include "platform/core/Behaviour.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace sl {

Engine& Behaviour::engine() const {
    return object_->engine();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the engine is told, so code it runs in response already reads the new state.
    enabled_ = enabled;
    engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return live_;
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // Like the platforms players know, a sequence cannot start on an inactive object.
    if (!object_->activeInHierarchy()) {
        Log::warning("startRoutine: " + object_->path() + " is inactive; the sequence of " + class_->name +
                     " does not start");
        return {};
    }
    return engine().scheduler().start(*this, std::move(routine), engine().time());
}

void Behaviour::stopRoutine(RoutineHandle routine) {
    engine().scheduler().stopRoutine(*this, routine);
}

bool Behaviour::isRunning(RoutineHandle routine) const {
    return engine().scheduler().isRunning(*this, routine);
}

void Behaviour::stopAllRoutines() {
    engine().scheduler().stopRoutines(*this);
}

void Behaviour::schedule(std::string_view op, double delay, OpArg arg) {
    const OperationInfo* info = class_->operation(op);
    if (!info) {
        Log::error("invoke: " + class_->name + " has no operation " + std::string(op));
        return;
    }
    // Refused now rather than when due, so the log names the caller's frame.
    std::optional<OpArg> fitted = fitArgument(arg, info->argType);
    // An int for a float operation has been converted by now; a float such as 2.5 for an int
    // operation ends here.
    if (!fitted) {
        Log::error("invoke: " + class_->name + "." + std::string(op) + " takes " + argTypeName(info->argType) +
                   ", not " + argTypeName(argTypeOf(arg)));
        return;
    }
    engine().scheduler().schedule(*this, *info, std::move(*fitted), delay, engine().time());
}

void Behaviour::cancelScheduled(std::string_view op) {
    // An unknown name is passed over silently here, unlike in schedule. The OperationInfo is the
    // one schedule handed over, so it picks out the calls to drop.
    if (const OperationInfo* info = class_->operation(op)) engine().scheduler().cancelCalls(*this, *info);
}

const Time& Behaviour::time() const {
    return engine().time();
}

PrefStore& Behaviour::prefs() const {
    return engine().prefs();
}

}  // namespace sl
