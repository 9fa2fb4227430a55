#pragma once

#include <string_view>

#include "platform/ai/AgentMessages.hpp"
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

using agents::kHitBoxTag;
/// Surfaces that bleed and take no damage from a ray.
inline constexpr Tag kFleshTag{"flesh"};
using agents::kUntaggedTag;
/// The head collider of the agents' rigs; a hit there is a head shot.
inline constexpr std::string_view kHeadCollider = "mixamorig:Head";
/// The empty-hands model: a weapon index that cannot fire, shown while the player is dead; no
/// control picks it.
inline constexpr int kEmptyHands = 8;
using agents::kHitBoxLayer;

}  // namespace weapons

}  // namespace sl
