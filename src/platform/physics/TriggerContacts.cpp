#include "platform/physics/TriggerContacts.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/physics/ShapeOverlap.hpp"

namespace sl {

void TriggerContacts::update(PhysicsWorld::Impl& world) {
    touching_.clear();
    for (Collider* trigger : world.colliders) {
        ColliderBody* body = trigger->body();
        if (!trigger->isTrigger() || !body) continue;
        gathered_.clear();
        const btCollisionObject& object = *body->object;
        const OverlapFilter filter{.layers = world.layers.collisionMask(body->layer),
                                   .withStatic = body->motion != Collider::Motion::Static,
                                   .self = &object};
        gatherTouching(world.world, *object.getCollisionShape(), object.getWorldTransform(), filter, gathered_);
        for (Collider* other : gathered_)
            touching_.push_back({trigger, other, trigger->gameObject().ref(), other->gameObject().ref()});
    }
    // The calls may end pairs themselves (by deactivating a side), so the held ones are copied.
    const std::vector<Pair> held = pairs_;
    for (const Pair& pair : held)
        if (std::find(touching_.begin(), touching_.end(), pair) == touching_.end()) end(pair);
    for (const Pair& pair : touching_)
        begin(pair);
}

void TriggerContacts::depart(Collider& collider) {
    const std::vector<Pair> held = pairs_;
    for (const Pair& pair : held)
        if (pair.trigger == &collider || pair.other == &collider) end(pair);
}

void TriggerContacts::forget(const Collider& collider) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.trigger == &collider || p.other == &collider; });
}

bool TriggerContacts::holds(const Pair& pair) const {
    return std::find(pairs_.begin(), pairs_.end(), pair) != pairs_.end();
}

void TriggerContacts::end(const Pair& pair) {
    // An earlier call may have ended it already (by deactivating one side).
    if (!holds(pair)) return;
    std::erase(pairs_, pair);
    send(pair, Notice::Exit);
}

void TriggerContacts::begin(const Pair& pair) {
    if (!pair.present() || holds(pair) || !pair.trigger->inWorld() || !pair.other->inWorld()) return;
    pairs_.push_back(pair);
    send(pair, Notice::Enter);
}

void TriggerContacts::send(const Pair& pair, Notice notice) {
    pending_.push_back({pair, notice});
    // A pair ended inside a call (a pickup that hides itself on enter) waits until that call has
    // reached both sides; otherwise the other side would hear the exit before the enter.
    if (sending_) return;
    sending_ = true;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending next = pending_[i];  // a copy: the calls may add to the list
        if (!next.pair.present()) continue;
        const bool entered = next.notice == Notice::Enter;
        Engine& engine = next.pair.trigger->engine();
        engine.notifyTrigger(next.pair.trigger->gameObject(), *next.pair.other, entered);
        engine.notifyTrigger(next.pair.other->gameObject(), *next.pair.trigger, entered);
    }
    pending_.clear();
    sending_ = false;
}

}  // namespace sl
