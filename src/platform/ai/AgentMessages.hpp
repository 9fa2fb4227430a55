#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Message.hpp"

namespace sl {

namespace messages {

/// Hurts whatever answers it by the given hit points (the player, agents and their hit boxes,
/// props). The agents' own damage and every weapon send it under this one name.
inline constexpr Message<float> Damage{"Damage"};

}  // namespace messages

namespace agents {

/// The colliders of an agent's hit boxes, while it lives.
inline constexpr Tag kHitBoxTag{"HitBox"};
/// Objects nobody tagged; a fallen agent's limbs become so, and the player's rays leave them be.
inline constexpr Tag kUntaggedTag{"Untagged"};
/// The layer of the agents' hit boxes, the only one the data-driven weapon shoots at by itself.
inline constexpr int kHitBoxLayer = 14;

}  // namespace agents

}  // namespace sl
