#pragma once

#include <string_view>
#include <type_traits>

#include "platform/core/ClassInfo.hpp"

namespace sl {

/// The name of an operation that takes an argument of type A (`void`: none). The class that
/// registers the operation and every sender share one constant, so a misspelled name or an
/// argument of the wrong type is a compile error instead of a logged one at run time.
template <class A = void>
struct Message {
    std::string_view name;
};

/// `value` as an operation argument (enumerations travel as their number).
template <class A>
OpArg toOpArg(const A& value) {
    if constexpr (std::is_enum_v<A>)
        return static_cast<int>(value);
    else
        return OpArg(value);
}

}  // namespace sl
