#pragma once

#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {

class Collider;

/// Which colliders touch which triggers, and the enter and exit calls when that changes. A pair is
/// a trigger and a collider that is no trigger, on layers that collide, not both static. Each call
/// goes first to the live behaviours of the trigger's object (with the other collider), then to
/// those of the other object (with the trigger); an object that is being deactivated or destroyed
/// hears nothing. A pair that ends during a call is announced once that call has reached both
/// sides, so each side hears an enter before its exit.
class TriggerContacts {
public:
    /// After a frame's fixed steps: finds what touches each trigger of `world` now, then sends the
    /// exits of the pairs that ended and the enters of the new ones, in the world's collider order.
    /// The calls may change the world; a pair undone by an earlier call is not announced.
    void update(PhysicsWorld::Impl& world);
    /// `collider` leaves the world (disabled, deactivated, destroyed): its pairs end now, each with
    /// its exit.
    void depart(Collider& collider);
    /// Drops `collider`'s pairs without a call, for a collider that is freed without being disabled.
    void forget(const Collider& collider);

private:
    /// The pointers are followed only while both handles read as present; the handles also tell a
    /// collider apart from a later one at the same address.
    struct Pair {
        Collider* trigger;
        Collider* other;
        ObjectRef triggerObject;
        ObjectRef otherObject;

        bool present() const { return triggerObject && otherObject; }
        bool operator==(const Pair&) const = default;
    };
    enum class Notice { Enter, Exit };
    struct Pending {
        Pair pair;
        Notice notice;
    };

    /// Forgets `pair` and sends its exit, if it is still held.
    void end(const Pair& pair);
    /// Holds `pair` and sends its enter, if both colliders are still in the world and it is new.
    void begin(const Pair& pair);
    bool holds(const Pair& pair) const;
    /// Sends `notice` to both sides now, or after the call under way when one is.
    void send(const Pair& pair, Notice notice);

    std::vector<Pair> pairs_;
    std::vector<Pair> touching_;       ///< the last update's findings, kept for their storage
    std::vector<Collider*> gathered_;  ///< one trigger's findings
    std::vector<Pending> pending_;     ///< notices waiting for the call under way
    bool sending_ = false;
};

}  // namespace sl
