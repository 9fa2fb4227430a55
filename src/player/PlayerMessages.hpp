#pragma once

#include "platform/core/Message.hpp"

namespace sl::messages {

/// Kicks the player's view upward by the given recoil.
inline constexpr Message<float> dorecoil{"dorecoil"};

}  // namespace sl::messages
