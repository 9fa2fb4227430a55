#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Message.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace sl {

class Collider;
class Engine;
class GameObject;
class PrefStore;
struct Time;

/// A script component on a scene object. The engine calls, in this order: `awake` (the first time
/// its object is active in the hierarchy), `onEnable`, `start` (once, before its first `update`),
/// `update` every frame, `lateUpdate` after every frame, `onDisable`, `onDestroy`. `enabled` stops
/// only the per-frame calls. Behaviours never throw.
class Behaviour {
public:
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    const ClassInfo& classInfo() const { return *class_; }

    bool enabled() const { return enabled_; }
    /// Turns the per-frame calls on or off; calls `onEnable`/`onDisable` at once when that changes.
    void setEnabled(bool enabled);
    /// True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a timed sequence owned by this behaviour; it runs at once up to its first wait and
    /// ends when the object is deactivated or destroyed. Returns the handle that stops it (an
    /// empty one when the object is inactive and the sequence does not start).
    RoutineHandle startRoutine(Routine routine);
    /// Ends the sequence of `routine` where it stands; nothing when it has ended already.
    void stopRoutine(RoutineHandle routine);
    /// True while the sequence of `routine` has not ended.
    bool isRunning(RoutineHandle routine) const;
    /// Ends every sequence of this behaviour where it stands.
    void stopAllRoutines();
    /// Calls operation `op` of this behaviour once after `delay` seconds of game time; an unknown
    /// operation, or an argument that does not fit, is a logged error at once.
    void invoke(Message<> op, double delay) { schedule(op.name, delay, {}); }
    template <class A>
    void invoke(Message<A> op, double delay, const std::type_identity_t<A>& arg) {
        schedule(op.name, delay, toOpArg(arg));
    }
    /// Drops every pending scheduled call of `op` of this behaviour.
    template <class A>
    void cancelInvoke(Message<A> op) {
        cancelScheduled(op.name);
    }

    // Short ways to the engine's services.
    const Time& time() const;
    PrefStore& prefs() const;

    /// The press and application notices; the engine calls them.
    virtual void onPressStart() {}
    virtual void onPressEnd() {}
    /// Once when `other` starts to touch a trigger of this object, or this object's collider starts
    /// to touch the trigger `other`: after the frame's fixed steps, before its per-frame calls.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    /// Once when that touch ends, always after its enter: `other` moved out, or either collider was
    /// disabled, deactivated or destroyed (an object that is itself going hears nothing).
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

protected:
    Behaviour() = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    /// A class that leaves `update` or `lateUpdate` alone is taken off that per-frame list after
    /// its first call, so it costs nothing from then on.
    virtual void update() { hasUpdate_ = false; }
    virtual void lateUpdate() { hasLateUpdate_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class ClassMembers;
    void schedule(std::string_view op, double delay, OpArg arg);
    void cancelScheduled(std::string_view op);

    GameObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    std::uint64_t order_ = 0;  ///< creation order: scene file order, then creation order
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;  ///< between its `onEnable` and `onDisable`
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    Behaviour* prevOfClass_ = nullptr;  ///< neighbours in the engine's list of this class
    Behaviour* nextOfClass_ = nullptr;
};

template <class T>
BehaviourRef<T>::BehaviourRef(T* behaviour)
    : object_(behaviour ? &static_cast<const Behaviour*>(behaviour)->gameObject() : nullptr), behaviour_(behaviour) {}

}  // namespace sl
