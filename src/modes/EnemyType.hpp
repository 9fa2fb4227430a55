#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/data/FieldCodec.hpp"

namespace sl {

/// The kind of one enemy of a campaign level: a grenadier throws grenades, a plain soldier does not.
enum class EnemyType : std::int32_t { A = 0, AGrenade = 1 };

template <>
struct EnumNames<EnemyType> {
    static constexpr std::array<std::string_view, 2> names{"A", "AGrenade"};
};

}  // namespace sl
