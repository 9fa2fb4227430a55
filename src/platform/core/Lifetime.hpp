#pragma once

#include <string_view>

#include "platform/core/Behaviour.hpp"

namespace sl {

template <class T>
class ClassBuilder;

/// Destroys its object once it has been active for `seconds` of game time (shells, tracers,
/// impact effects): a frozen game keeps it, and so does an inactive object.
class Lifetime final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Lifetime";
    static void describe(ClassBuilder<Lifetime>& c);

    float seconds() const { return seconds_; }
    /// Game time the object has been active so far.
    float age() const { return age_; }

protected:
    void update() override;

private:
    float seconds_ = 1.0f;
    float age_ = 0.0f;
};

}  // namespace sl
