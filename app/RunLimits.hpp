#pragma once

#include <cstdint>
#include <string>

namespace sl::limits {

// The bounds of a run at a fixed frame time, so that a mistyped option or scenario value is
// refused at once instead of running for days.

/// The shortest frame time a run may take: shorter frames only multiply the work of a run.
inline constexpr double kMinFrameTime = 1e-4;
/// The longest frame time a run may take: beyond it physics and timers skip whole events.
inline constexpr double kMaxFrameTime = 1.0;
/// The longest time one step of a scenario may wait: a day of game time.
inline constexpr double kMaxStepSeconds = 86400.0;
/// The most frames one step of a scenario may run, counted at its longest: a day of game time at
/// the default 60 frames a second.
inline constexpr std::uint64_t kMaxFrames = static_cast<std::uint64_t>(kMaxStepSeconds) * 60;

/// True when `dt` is a frame time a run may take (NaN is not).
inline bool saneFrameTime(double dt) {
    return dt >= kMinFrameTime && dt <= kMaxFrameTime;
}
/// The bounds of a frame time as messages give them.
inline std::string frameTimeRange() {
    return "0.0001 to 1 s";
}

}  // namespace sl::limits
