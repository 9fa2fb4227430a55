#pragma once

#include <array>
#include <cstdint>

#include "platform/data/FieldCodec.hpp"

namespace sl {

/// The kind of a weapon, authored on its record; play never branches on it.
enum class WeaponType : std::int32_t { Pistol = 0, Assault = 1, ShotGun = 2, Sniper = 3, Rpg = 4 };

template <>
struct EnumNames<WeaponType> {
    static constexpr std::array names{"Pistol", "Assault", "ShotGun", "Sniper", "Rpg"};
};

}  // namespace sl
