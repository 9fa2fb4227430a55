#pragma once

namespace sl {

class Behaviour;

/// The behaviours of one class in creation order, linked through the behaviours themselves, so a
/// member joins at the end and leaves in constant time however many share its class.
class ClassMembers {
public:
    /// Appends `b`, which must not be a member of any class list.
    void add(Behaviour& b);
    /// Unlinks `b`, which must be a member of this list.
    void remove(Behaviour& b);
    /// The oldest member, or nullptr.
    Behaviour* first() const { return first_; }
    /// The member made after `b`, or nullptr.
    static Behaviour* next(const Behaviour& b);

private:
    Behaviour* first_ = nullptr;
    Behaviour* last_ = nullptr;
};

}  // namespace sl
