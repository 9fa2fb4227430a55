#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/data/FieldCodec.hpp"

namespace sl {

/// The game mode chosen in the menu. Only Multiplayer changes what the code does; Sniper and
/// Zombie differ from Campaign by the levels the menu leads to.
enum class GameTypes : std::int32_t { Campaign = 0, Multiplayer = 1, Sniper = 2, Zombie = 3 };

template <>
struct EnumNames<GameTypes> {
    static constexpr std::array<std::string_view, 4> names{"Campaign", "Multiplayer", "Sniper", "Zombie"};
};

}  // namespace sl
