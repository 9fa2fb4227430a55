#pragma once

#include <array>
#include <string_view>

#include "platform/data/FieldCodec.hpp"

namespace sl {

/// The two sides of a fight; the player stands with the allies.
enum class AgentSide { Enemy, Ally };

template <>
struct EnumNames<AgentSide> {
    static constexpr std::array names{"Enemy", "Ally"};
};

/// The tag of an agent of the player's side; any other agent fights for the enemies.
inline constexpr std::string_view kAllyTag = "Ally";

/// The side `side` fights.
constexpr AgentSide opposing(AgentSide side) {
    return side == AgentSide::Enemy ? AgentSide::Ally : AgentSide::Enemy;
}

}  // namespace sl
