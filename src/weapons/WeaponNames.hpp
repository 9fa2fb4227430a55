#pragma once

#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/core/Message.hpp"

namespace sl {

namespace messages {

/// Tells a weapon model and its parts to put themselves away.
inline constexpr Message<> doRetract{"doRetract"};
/// Tells a weapon model and its parts to get ready.
inline constexpr Message<> doNormal{"doNormal"};
/// Starts the strike of the melee weapon it is sent to.
inline constexpr Message<> melee{"melee"};
/// Starts the throw of the grenade hand it is sent to.
inline constexpr Message<> throwstuff{"throwstuff"};

}  // namespace messages

namespace weapons {

/// The colliders of an agent's hit boxes.
inline constexpr Tag kHitBoxTag{"HitBox"};
/// Surfaces that bleed and take no damage from a ray.
inline constexpr Tag kFleshTag{"flesh"};
/// Objects nobody tagged: a ray pushes them and leaves it there.
inline constexpr Tag kUntaggedTag{"Untagged"};
/// The head collider of the agents' rigs; a hit there is a head shot.
inline constexpr std::string_view kHeadCollider = "mixamorig:Head";
/// The empty-hands model: a weapon index that cannot fire, shown while the player is dead; no
/// control picks it.
inline constexpr int kEmptyHands = 8;
/// The layer of the agents' hit boxes, the only one the data-driven weapon shoots at by itself.
inline constexpr int kHitBoxLayer = 14;

}  // namespace weapons

}  // namespace sl
