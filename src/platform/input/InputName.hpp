#pragma once

#include <array>
#include <string_view>

namespace sl {

/// The name of a virtual button or axis ("Fire1", "Horizontal"). Game code names inputs through
/// the constants below; scripts and data make one from their text explicitly.
struct InputName {
    constexpr explicit InputName(std::string_view text) : name(text) {}
    std::string_view name;
};

namespace inputs {

// Every virtual button and axis there is: the input map binds controls to these names and the
// game reads them under these names, so both sides are checked against one list.

inline constexpr InputName Fire1{"Fire1"};
inline constexpr InputName Fire2{"Fire2"};
inline constexpr InputName Aim{"Aim"};
inline constexpr InputName Jump{"Jump"};
inline constexpr InputName Crouch{"Crouch"};
inline constexpr InputName Sprint{"Sprint"};
inline constexpr InputName Reload{"Reload"};
inline constexpr InputName Melee{"Melee"};
inline constexpr InputName Grenade{"Grenade"};
inline constexpr InputName NextWeapon{"NextWeapon"};
inline constexpr InputName PreviousWeapon{"PreviousWeapon"};
// The keys that pick the first, second, ... owned weapon.
inline constexpr std::array kWeaponKeys{
    InputName{"Weapon1"}, InputName{"Weapon2"},  InputName{"Weapon3"},  InputName{"Weapon4"},
    InputName{"Weapon5"}, InputName{"Weapon6"},  InputName{"Weapon7"},  InputName{"Weapon8"},
    InputName{"Weapon9"}, InputName{"Weapon10"}, InputName{"Weapon11"}, InputName{"Weapon12"},
};
inline constexpr InputName Escape{"Escape"};
inline constexpr InputName Pause{"Pause"};
inline constexpr InputName Back{"Back"};

inline constexpr InputName Horizontal{"Horizontal"};
inline constexpr InputName Vertical{"Vertical"};
inline constexpr InputName MouseX{"Mouse X"};
inline constexpr InputName MouseY{"Mouse Y"};
// The pad's right stick alone, as a tilt: it turns displayed models while the cursor is free.
inline constexpr InputName TurnX{"Turn X"};

inline constexpr std::array kButtons{Fire1,
                                     Fire2,
                                     Aim,
                                     Jump,
                                     Crouch,
                                     Sprint,
                                     Reload,
                                     Melee,
                                     Grenade,
                                     NextWeapon,
                                     PreviousWeapon,
                                     kWeaponKeys[0],
                                     kWeaponKeys[1],
                                     kWeaponKeys[2],
                                     kWeaponKeys[3],
                                     kWeaponKeys[4],
                                     kWeaponKeys[5],
                                     kWeaponKeys[6],
                                     kWeaponKeys[7],
                                     kWeaponKeys[8],
                                     kWeaponKeys[9],
                                     kWeaponKeys[10],
                                     kWeaponKeys[11],
                                     Escape,
                                     Pause,
                                     Back};
inline constexpr std::array kAxes{Horizontal, Vertical, MouseX, MouseY, TurnX};

}  // namespace inputs
}  // namespace sl
