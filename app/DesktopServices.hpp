#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/notify/Notifications.hpp"

namespace sl {

class Engine;
class PrefStore;

/// The outside services of a run, provided to `engine` while it lives: the wall clock and the
/// reminders everywhere; in a window also the clipboard and the browser for links; in a window
/// a person plays (not a scenario) on a desktop with a systemd user session, reminders as user
/// timers that outlast the game. Everything else keeps reminders in the profile.
class DesktopServices {
public:
    struct Setup {
        bool window = false;              ///< a window is open: its clipboard and the browser are there
        bool personPlays = false;         ///< no scenario drives the run
        std::string appId;                ///< the desktop entry's id
        std::filesystem::path iconTheme;  ///< the installed hicolor icon folder (may not exist)
    };

    DesktopServices(Engine& engine, PrefStore& prefs, const Setup& setup);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    /// True when reminders go to the desktop's user timers.
    bool desktopReminders() const { return desktop_ != nullptr; }

private:
    Engine& engine_;
    bool window_;
    WallClock clock_;
    std::unique_ptr<Notifications> stored_;
    std::unique_ptr<Notifications> desktop_;
};

}  // namespace sl
