#pragma once

#include "platform/core/Message.hpp"

namespace sl::messages {

// Operations that game code calls by name (sent, broadcast or scheduled), each named once with
// the type of its argument. The receiving class registers its operation under the same constant.

/// Hurts whatever answers it by the given hit points (the player, enemies, props).
inline constexpr Message<float> Damage{"Damage"};
/// Leaves the loading screen for the scene it waits on.
inline constexpr Message<> Load{"Load"};

}  // namespace sl::messages
