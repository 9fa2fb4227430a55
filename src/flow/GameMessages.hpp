#pragma once

#include "platform/ai/AgentMessages.hpp"
#include "platform/core/Message.hpp"

namespace sl::messages {

// Operations that game code calls by name (sent, broadcast or scheduled), each named once with
// the type of its argument. The receiving class registers its operation under the same constant.
// `Damage` is named with the agents' messages, which the weapons and the player share.

/// Leaves the loading screen for the scene it waits on.
inline constexpr Message<> Load{"Load"};

}  // namespace sl::messages
