#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/notify/Notifications.hpp"
#include "platform/os/ChildProcess.hpp"

namespace sl {

class PrefStore;

/// What the desktop backend needs to know of the game and the machine.
struct DesktopNotifier {
    std::string appName;     ///< shown as the sender ("Strikeline")
    std::string appId;       ///< the desktop entry's id, so the desktop files it under the game
    std::string unitPrefix;  ///< "strikeline-reminder-": the user units of the game's reminders
    std::string gdbus;       ///< the full path of gdbus, as the user manager may have another $PATH
    /// Icon resource name ("small_icon") to an icon theme name or an absolute file.
    std::map<std::string, std::string> icons;
};

/// Text as a GVariant string literal that stands for exactly `text`: gdbus parses its arguments
/// as GVariant text, and the service manager expands "$" and "%" in a command line, so quotes,
/// backslashes, those two signs and every control character go in as \u escapes.
std::string gvariantString(const std::string& text);

/// The command that schedules notification `n` as transient user timer `unit`: `delaySeconds`
/// from now, then every repeat interval, starting gdbus to hand it to the desktop's
/// notification service. Each piece of text is one argument of its own.
std::vector<std::string> reminderTimerCommand(const DesktopNotifier& notifier, const std::string& unit,
                                              long long delaySeconds, const Notification& n);

/// The status that `systemctl --user show -p LoadState -p ActiveState -p LastTriggerUSec` of a
/// reminder's timer reports in `output`.
NotificationStatus statusFromShow(const std::string& output);

/// Notifications of a desktop with a systemd user session: each one is a transient user timer, so
/// it fires after the game has quit, and is shown by the desktop's notification service
/// (org.freedesktop.Notifications). Programs are started with argument vectors by `run`.
class SystemdNotifications final : public Notifications {
public:
    /// True when systemd-run, systemctl and gdbus are on $PATH and the user's service manager
    /// answers.
    static bool available(const ProgramRunner& run);

    /// Takes ids from int key `nextIdKey` of `prefs`, so units of an earlier run keep theirs.
    SystemdNotifications(DesktopNotifier notifier, ProgramRunner run, const WallClock& clock, PrefStore& prefs,
                         std::string nextIdKey);

    void registerChannel(const NotificationChannel& channel) override;
    int send(const Notification& notification, const std::string& channelId) override;
    NotificationStatus status(int id) override;
    void update(int id, const Notification& notification, const std::string& channelId) override;
    void cancel(int id) override;
    void cancelAllDisplayed() override;
    void cancelAll() override;

private:
    std::string unit(int id) const;
    bool schedule(int id, const Notification& notification);

    DesktopNotifier notifier_;
    ProgramRunner run_;
    const WallClock& clock_;
    PrefStore& prefs_;
    std::string nextIdKey_;
};

}  // namespace sl
