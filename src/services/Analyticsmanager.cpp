/*
 * Turns game events into names and hands them to the analytics package through one private
 * function, `send`. The public operations differ only in how they build the name and the log line
 * and in which package method they choose. `send` asks `package` for the target each time, which
 * is where the player's setting is applied. One manager is kept in the static `instance` across
 * scene loads.
 */
#include "services/Analyticsmanager.hpp"

#include "flow/ProfileKeys.hpp"
#include "platform/analytics/Analytics.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace sl {

BehaviourRef<Analyticsmanager> Analyticsmanager::instance;

void Analyticsmanager::describe(ClassBuilder<Analyticsmanager>& c) {
    c.field("showDebugs", &Analyticsmanager::showDebugs);
    c.op("CustomEvent", &Analyticsmanager::CustomEvent);
    c.op("GunsTrackingMenu", &Analyticsmanager::GunsTrackingMenu);
    c.op("GunsTrackingGame", &Analyticsmanager::GunsTrackingGame);
    c.op("ExitUtm", &Analyticsmanager::ExitUtm);
    c.op("UtmTracking", &Analyticsmanager::UtmTracking);
    c.op("TdmTracking", &Analyticsmanager::TdmTracking);
    c.op("TdmDifficulty", &Analyticsmanager::TdmDifficulty);
}

// A copy returns before `dontDestroyOnLoad`, so it neither replaces the record nor is kept across
// loads.
void Analyticsmanager::awake() {
    if (instance && instance.get() != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

Analytics* Analyticsmanager::package() const {
    // Read at every event, so the settings switch holds from the next event on.
    if (!profile::get(prefs(), profile::Analytics)) return nullptr;
    return engine().service<Analytics>();
}

// `event` points to a member function of the package, which lets one body serve level events and
// custom events alike. The package receives a view into `name`, which callers often pass as a
// temporary, so the view holds only during the call. When nothing is sent, nothing is logged.
void Analyticsmanager::send(void (Analytics::*event)(std::string_view), const std::string& name,
                            const std::string& logLine) {
    Analytics* analytics = package();
    if (!analytics) return;
    (analytics->*event)(name);
    if (showDebugs) Log::debug(logLine);
}

// Mode "TDM" and level 3 give "TDM3". `LevelCompleteEvent` builds the same name, so only the
// package method tells a start from a completion.
void Analyticsmanager::LevelStartEvent(const std::string& modename, int levelNumber) {
    const std::string name = modename + std::to_string(levelNumber);
    send(&Analytics::levelStart, name, "<color=green> Analytic Start </color>" + name);
}

void Analyticsmanager::LevelCompleteEvent(const std::string& modename, int levelNumber) {
    const std::string name = modename + std::to_string(levelNumber);
    send(&Analytics::levelComplete, name, "<color=green> Analytic Complete </color>" + name);
}

// The prefix carries the outcome here, since a custom event has no notion of failure: "TDM" and 3
// give "FTDM3".
void Analyticsmanager::LevelFailedEvent(const std::string& modename, int levelNumber) {
    const std::string name = "F" + modename + std::to_string(levelNumber);
    send(&Analytics::customEvent, name, "<color=green> Analytic Failed </color>" + name);
}

void Analyticsmanager::CustomEvent(const std::string& combination) {
    send(&Analytics::customEvent, combination, "<color=green> Analytic </color>" + combination);
}

// Index 4 is sent as "MW4" from the menu and as "GW4" by `GunsTrackingGame`, which keeps the two
// counts apart.
void Analyticsmanager::GunsTrackingMenu(int index) {
    send(&Analytics::customEvent, "MW" + std::to_string(index),
         "<color=green> Analytics Menu Weapon </color>" + std::to_string(index));
}

void Analyticsmanager::GunsTrackingGame(int index) {
    send(&Analytics::customEvent, "GW" + std::to_string(index),
         "<color=green> Analytics Game Weapon </color> " + std::to_string(index));
}

void Analyticsmanager::ExitUtm(int index) {
    send(&Analytics::customEvent, "Exit" + std::to_string(index),
         "<color=green>Exit UTM Exit </color>" + std::to_string(index));
}

// The location is the whole event name, without a prefix, so it can coincide with a name sent
// through `CustomEvent`.
void Analyticsmanager::UtmTracking(const std::string& location) {
    send(&Analytics::customEvent, location, "<color=green> InGame UTM </color>" + location);
}

void Analyticsmanager::TdmTracking() {
    send(&Analytics::customEvent, "TDM", "<color=green> TDM </color>");
}

// The difficulty becomes part of the name, so each one is an event of its own: "Easy" gives
// "TdmDifficultyEasy".
void Analyticsmanager::TdmDifficulty(const std::string& difficulty) {
    send(&Analytics::customEvent, "TdmDifficulty" + difficulty, "<color=green> TdmDifficulty</color>" + difficulty);
}

}  // namespace sl
