#pragma once

#include <cstdint>

#include "platform/core/Math.hpp"

namespace sl {

/// A press, drag or release of a mouse button or a finger, in window pixels with (0, 0) at the
/// top left. The input layer makes these from device events; the UI takes the ones over its
/// widgets and the touch controls get the rest.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    std::int64_t id = 0;  ///< 0 for the mouse, the finger's id for touch
    Vec2 position{0.0f};
    bool touch = false;
};

/// A step of keyboard or gamepad navigation through the UI's buttons.
enum class UiNavigation { Up, Down, Left, Right, Submit, Back };

}  // namespace sl
