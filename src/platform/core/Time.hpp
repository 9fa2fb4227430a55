#pragma once

#include <cstdint>

namespace sl {

/// The engine's clocks. Game time and frame time are scaled by `timeScale`; the unscaled clock
/// runs on for fades that ignore the scale.
struct Time {
    double gameTime = 0.0;           ///< scaled seconds since launch
    double deltaTime = 0.0;          ///< scaled seconds of the current frame
    double unscaledTime = 0.0;       ///< real seconds since launch
    double unscaledDeltaTime = 0.0;  ///< real seconds of the current frame
    float timeScale = 1.0f;          ///< 0 freezes game time, waits and timers
    std::uint64_t frameCount = 0;    ///< frames started since launch
};

}  // namespace sl
