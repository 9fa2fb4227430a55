#include "platform/core/BehaviourList.hpp"

#include <algorithm>

namespace sl {

void BehaviourList::insertSorted(const Entry& e) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), e.order,
                               [](const Entry& a, std::uint64_t order) { return a.order < order; });
    entries_.insert(it, e);
}

void BehaviourList::add(Behaviour* b, std::uint64_t order) {
    if (walking_ > 0)
        pending_.push_back({order, b});
    else
        insertSorted({order, b});
}

void BehaviourList::remove(Behaviour* b, std::uint64_t order) {
    std::erase_if(pending_, [&](const Entry& e) { return e.behaviour == b; });
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& a, std::uint64_t o) { return a.order < o; });
    if (it == entries_.end() || it->order != order) return;
    if (walking_ > 0) {
        it->behaviour = nullptr;
        hasGaps_ = true;
    } else {
        entries_.erase(it);
    }
}

void BehaviourList::settle() {
    if (hasGaps_) {
        std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
        hasGaps_ = false;
    }
    for (const Entry& e : pending_)
        insertSorted(e);
    pending_.clear();
}

}  // namespace sl
