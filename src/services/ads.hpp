#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// A marker behaviour of the ad objects in the scenes; it does nothing.
class ads final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ads";
};

}  // namespace sl
