#pragma once

#include <cstdint>
#include <vector>

namespace sl {

class Behaviour;

/// Behaviours in creation order, safe to change while it is being walked: removals leave a gap
/// that is closed after the walk, additions join after the walk.
class BehaviourList {
public:
    void add(Behaviour* b, std::uint64_t order);
    void remove(Behaviour* b, std::uint64_t order);
    bool empty() const { return entries_.empty() && pending_.empty(); }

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
    int walking_ = 0;
    bool hasGaps_ = false;
};

}  // namespace sl
