#pragma once

#include <string_view>

namespace sl {

/// Where finished event lines are kept. Called from the analytics writer's own thread only, one
/// call at a time, never from the frame.
class EventSink {
public:
    virtual ~EventSink() = default;
    /// Keeps `lines` (whole lines, each ending in a newline) after those kept before; returns false
    /// when they could not be kept. May take as long as the disk does: the frame never waits on it.
    virtual bool append(std::string_view lines) = 0;
};

}  // namespace sl
