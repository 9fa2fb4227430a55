#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class Analytics;

namespace analytics {

// The events the team deathmatch sends by name.
inline constexpr const char* TDMStart = "TDMStart";
inline constexpr const char* TimerVictory = "TimerVictory";
inline constexpr const char* TimerDefeat = "TimerDefeat";
inline constexpr const char* TDMVictory = "TDMVictory";
inline constexpr const char* TDMFail = "TDMFail";

}  // namespace analytics

/// Sends the game's analytics events, each named from fixed prefixes and its arguments, to the
/// analytics package. The first manager created survives scene loads; a copy in a later scene
/// removes its own object at once. Every operation sends first, then logs when `showDebugs` is
/// set; with the player's "Analytics" setting off it does neither.
class Analyticsmanager final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Analyticsmanager";
    static void describe(ClassBuilder<Analyticsmanager>& c);

    /// The one manager; empty before the first is created. Callers send only when it is set.
    static BehaviourRef<Analyticsmanager> instance;

    /// Logs a line for every event sent.
    bool showDebugs = false;

    void LevelStartEvent(const std::string& modename, int levelNumber);
    void LevelCompleteEvent(const std::string& modename, int levelNumber);
    /// A failed level is a custom event, "F" + mode + level, not a level event of the package.
    void LevelFailedEvent(const std::string& modename, int levelNumber);
    void CustomEvent(const std::string& combination);
    void GunsTrackingMenu(int index);
    void GunsTrackingGame(int index);
    void ExitUtm(int index);
    void UtmTracking(const std::string& location);
    void TdmTracking();
    void TdmDifficulty(const std::string& difficulty);

protected:
    void awake() override;

private:
    /// The package to send to; null when the run provides none or the player turned analytics
    /// off, and then the operation does nothing.
    Analytics* package() const;
    /// Sends `name` through `event` of the package, then logs `logLine` when `showDebugs` is set.
    void send(void (Analytics::*event)(std::string_view), const std::string& name, const std::string& logLine);
};

}  // namespace sl
