#pragma once

#include "platform/core/Message.hpp"

namespace sl::messages {

// Operations of the game modes that their own code schedules by name.

/// Ends a cleared wave level, a little after its last enemy fell.
inline constexpr Message<> GameCompleteStatus{"GameCompleteStatus"};

}  // namespace sl::messages
