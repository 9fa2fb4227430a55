#pragma once

#include <cstdint>
#include <vector>

namespace sl {

class Behaviour;

/// Behaviours in creation order, safe to change while it is being walked: removals leave a gap
/// that the next walk closes in one pass (so removing many costs no more than one walk),
/// additions during a walk join after it.
class BehaviourList {
public:
    /// Adds `b` at its place by `order` (its creation order); during a walk, once the walk ends.
    void add(Behaviour* b, std::uint64_t order);
    /// Takes `b` out, found by its `order`; nothing when it is not a member.
    void remove(Behaviour* b, std::uint64_t order);
    /// True when no member is left (gaps not yet closed do not count).
    bool empty() const { return live_ == 0 && pending_.empty(); }

    /// Calls `f` on every member present when the walk began and not removed since.
    template <class F>
    void forEach(F&& f) {
        ++walking_;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (Behaviour* b = entries_[i].behaviour) f(b);
        if (--walking_ == 0) settle();
    }

private:
    struct Entry {
        std::uint64_t order;
        Behaviour* behaviour;
    };
    void insertSorted(const Entry& e);
    void settle();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::size_t live_ = 0;  ///< entries that are not gaps
    int walking_ = 0;
    bool hasGaps_ = false;
};

}  // namespace sl
