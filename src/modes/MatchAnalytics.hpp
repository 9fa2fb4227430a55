#pragma once

#include <string>
#include <string_view>

namespace sl {

class Engine;

namespace analytics {

// The analytics manager and the events a match sends through it, as its reports name them.
inline constexpr std::string_view kManagerClass = "Analyticsmanager";
inline constexpr std::string_view CustomEvent = "CustomEvent";
inline constexpr std::string_view TdmDifficulty = "TdmDifficulty";

inline constexpr std::string_view TDMStart = "TDMStart";
inline constexpr std::string_view TimerVictory = "TimerVictory";
inline constexpr std::string_view TimerDefeat = "TimerDefeat";
inline constexpr std::string_view TDMVictory = "TDMVictory";
inline constexpr std::string_view TDMFail = "TDMFail";

/// Calls `operation` with `argument` on the running analytics manager, found by its class name
/// among the active behaviours; without one nothing is sent and the match goes on.
void send(Engine& engine, std::string_view operation, std::string_view argument);

}  // namespace analytics
}  // namespace sl
