/*
 * Splices behaviours into and out of a doubly linked list without allocating or searching.
 */
#include "platform/core/ClassMembers.hpp"

#include "platform/core/Behaviour.hpp"

namespace sl {

void ClassMembers::add(Behaviour& b) {
    b.prevOfClass_ = last_;
    b.nextOfClass_ = nullptr;
    (last_ ? last_->nextOfClass_ : first_) = &b;
    last_ = &b;
}

// Where `b` has no neighbour, first_ or last_ moves instead; removing the sole member nulls both.
void ClassMembers::remove(Behaviour& b) {
    (b.prevOfClass_ ? b.prevOfClass_->nextOfClass_ : first_) = b.nextOfClass_;
    (b.nextOfClass_ ? b.nextOfClass_->prevOfClass_ : last_) = b.prevOfClass_;
    // A walk that removes members must fetch next(b) before this clears it.
    b.prevOfClass_ = b.nextOfClass_ = nullptr;
}

Behaviour* ClassMembers::next(const Behaviour& b) {
    return b.nextOfClass_;
}

}  // namespace sl
