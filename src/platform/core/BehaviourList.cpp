/*
 * Keeps members sorted by creation order while they come and go during a walk. As long as walking_
 * is above 0, additions wait in pending_ and removals only null their entry, so the indexes a walk
 * uses do not shift; settle applies both once the outermost walk has ended.
 */
#include "platform/core/BehaviourList.hpp"

#include <algorithm>

namespace sl {

void BehaviourList::insertSorted(const Entry& e) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), e.order,
                               [](const Entry& a, std::uint64_t order) { return a.order < order; });
    entries_.insert(it, e);
    ++live_;
}

void BehaviourList::add(Behaviour* b, std::uint64_t order) {
    if (walking_ > 0)
        pending_.push_back({order, b});
    else
        insertSorted({order, b});
}

void BehaviourList::remove(Behaviour* b, std::uint64_t order) {
    if (!pending_.empty()) std::erase_if(pending_, [&](const Entry& e) { return e.behaviour == b; });
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& a, std::uint64_t o) { return a.order < o; });
    // A gap left by an earlier removal may share the order of a re-added member: skip it.
    while (it != entries_.end() && it->order == order && it->behaviour != b)
        ++it;
    // Reached also for a member that was only pending or is already a gap; live_ must not drop for
    // those.
    if (it == entries_.end() || it->order != order) return;
    it->behaviour = nullptr;
    hasGaps_ = true;
    --live_;
}

void BehaviourList::settle() {
    if (hasGaps_) {
        std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
        hasGaps_ = false;
    }
    // Each entry is placed by its own order, whatever the order of adding: 5 lands between 3 and
    // 8.
    for (const Entry& e : pending_)
        insertSorted(e);
    pending_.clear();
}

}  // namespace sl
