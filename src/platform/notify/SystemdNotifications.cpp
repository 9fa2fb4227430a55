/*
 * Schedules each notification as a transient systemd user timer that starts gdbus to show it, so
 * systemd holds the schedule and only the next id is kept in the preferences. The unit name,
 * prefix plus id, links the calls: send creates the timer, status queries it, and cancel stops it.
 * Free functions build the command and interpret the answer without running anything; the methods
 * pass argument vectors to the runner.
 */
#include "platform/notify/SystemdNotifications.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

// An unmapped resource name falls back to the application id, which then serves as the icon name.
std::string iconOf(const DesktopNotifier& notifier, const std::string& resource) {
    const auto it = notifier.icons.find(resource);
    return it != notifier.icons.end() ? it->second : notifier.appId;
}

// "show" prints one Key=Value line per property asked for.
std::string property(const std::string& output, const std::string& key) {
    std::size_t at = 0;
    while (at < output.size()) {
        // The last line may lack a newline: find then gives npos, which is capped to the size, and
        // the step past it ends the loop.
        const std::size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        // Including the "=" keeps a key from matching a longer one: "Load" does not match
        // "LoadState=loaded". A missing key and an empty value both come back as an empty string.
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
        at = end + 1;
    }
    return {};
}

}  // namespace

std::string gvariantString(const std::string& text) {
    std::string out = "\"";
    // Unsigned matters here: where char is signed, the bytes of multi-byte UTF-8 characters would
    // be negative, fall below 0x20 and be escaped one by one. As it is they pass through
    // unchanged.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '$' || c == '%') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A delay of 90 with an interval of 3600 gives --on-active=90s and --on-unit-active=3600s; an
// overdue delay of -30 is raised to 1s.
std::vector<std::string> reminderTimerCommand(const DesktopNotifier& notifier, const std::string& unit,
                                              long long delaySeconds, const Notification& n) {
    // A timer needs a delay above zero; a reminder due now fires within the second.
    std::vector<std::string> argv{"systemd-run",
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + unit,
                                  "--description=" + notifier.appName + " reminder",
                                  "--on-active=" + std::to_string(std::max(1LL, delaySeconds)) + "s"};
    if (n.repeatInterval && n.repeatInterval->count() > 0)
        argv.push_back("--on-unit-active=" + std::to_string(n.repeatInterval->count()) + "s");
    // By default systemd may put a timer off by up to a minute to group wake-ups; this keeps
    // reminders close to their time.
    argv.push_back("--timer-property=AccuracySec=1s");
    // A GVariant dictionary from names to variants, hence the angle brackets. The inserted strings
    // are escaped literals, so a quote in an icon path cannot end the text early.
    const std::string hints = "{\"desktop-entry\": <" + gvariantString(notifier.appId) + ">, \"image-path\": <" +
                              gvariantString(iconOf(notifier, n.largeIcon)) + ">, \"urgency\": <byte 1>}";
    // The "--" ends the options of systemd-run, so that --session and the rest go to gdbus. The
    // values after the method are positional and must keep the order of Notify. The empty action
    // list carries its type, "@as", because an empty array alone does not show one.
    for (const std::string& a :
         {std::string("--"), notifier.gdbus, std::string("call"), std::string("--session"), std::string("--dest"),
          std::string("org.freedesktop.Notifications"), std::string("--object-path"),
          std::string("/org/freedesktop/Notifications"), std::string("--method"),
          std::string("org.freedesktop.Notifications.Notify"), gvariantString(notifier.appName), std::string("0"),
          gvariantString(iconOf(notifier, n.smallIcon)), gvariantString(n.title), gvariantString(n.text),
          std::string("@as []"), hints, std::string("-1")})
        argv.push_back(a);
    return argv;
}

NotificationStatus statusFromShow(const std::string& output) {
    const std::string load = property(output, "LoadState");
    if (load.empty()) return NotificationStatus::Unavailable;
    // A unit systemd does not know, such as a timer already stopped and unloaded, still gets an
    // answer, with a load state other than "loaded".
    if (load != "loaded") return NotificationStatus::Unknown;
    const std::string trigger = property(output, "LastTriggerUSec");
    // Checked before ActiveState, because a repeating timer that has fired is still active and
    // would otherwise read as scheduled.
    if (!trigger.empty() && trigger != "n/a" && trigger != "0") return NotificationStatus::Delivered;
    return property(output, "ActiveState") == "active" ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

bool SystemdNotifications::available(const ProgramRunner& run) {
    for (const char* program : {"systemd-run", "systemctl", "gdbus"})
        if (!findProgram(program)) return false;
    // Installed programs are not enough: this request succeeds only if the user's service manager
    // is running and reachable.
    const std::optional<ProgramResult> answer = run({"systemctl", "--user", "--no-pager", "show-environment"});
    return answer && answer->exitCode == 0;
}

SystemdNotifications::SystemdNotifications(DesktopNotifier notifier, ProgramRunner run, const WallClock& clock,
                                           PrefStore& prefs, std::string nextIdKey)
    : notifier_(std::move(notifier)),
      run_(std::move(run)),
      clock_(clock),
      prefs_(prefs),
      nextIdKey_(std::move(nextIdKey)) {}

void SystemdNotifications::registerChannel(const NotificationChannel& /*channel*/) {
    // The desktop's notification service has no channels; a reminder goes with normal urgency.
}

std::string SystemdNotifications::unit(int id) const {
    return notifier_.unitPrefix + std::to_string(id);
}

bool SystemdNotifications::schedule(int id, const Notification& notification) {
    // A fire time in the past gives a negative delay, which reminderTimerCommand raises to one
    // second.
    const long long delay =
        std::chrono::duration_cast<std::chrono::seconds>(notification.fireTime - clock_.now()).count();
    const std::optional<ProgramResult> done = run_(reminderTimerCommand(notifier_, unit(id), delay, notification));
    if (done && done->exitCode == 0) return true;
    Log::warning("Notifications: the user timer " + unit(id) + " could not be made");
    return false;
}

int SystemdNotifications::send(const Notification& notification, const std::string& /*channelId*/) {
    const int id = std::max(1, prefs_.getInt(nextIdKey_, 1));
    // The counter moves on before the timer is made, so a failed attempt uses up its id and the
    // next one gets a fresh unit name.
    prefs_.setInt(nextIdKey_, id + 1);
    return schedule(id, notification) ? id : -1;
}

NotificationStatus SystemdNotifications::status(int id) {
    const std::optional<ProgramResult> shown = run_({"systemctl", "--user", "--no-pager", "show", unit(id) + ".timer",
                                                     "-p", "LoadState", "-p", "ActiveState", "-p", "LastTriggerUSec"});
    if (!shown || shown->exitCode != 0) return NotificationStatus::Unavailable;
    return statusFromShow(shown->output);
}

void SystemdNotifications::update(int id, const Notification& notification, const std::string& /*channelId*/) {
    // A transient unit cannot be changed: it is stopped and made again under its name.
    cancel(id);
    // The stop has to come first, since systemd refuses a new transient unit under a name that is
    // still loaded. The delay is counted afresh from now.
    schedule(id, notification);
}

void SystemdNotifications::cancel(int id) {
    // Stopping the timer does not stop a service it has already started, so both are named. The
    // result is not looked at.
    run_({"systemctl", "--user", "stop", unit(id) + ".timer", unit(id) + ".service"});
}

void SystemdNotifications::cancelAllDisplayed() {
    // A shown reminder belongs to the notification service, which told its id only to the gdbus
    // that delivered it: it stays until the player dismisses it.
}

// Going by the prefix also reaches timers made by earlier runs, with no list of ids to keep.
void SystemdNotifications::cancelAll() {
    // systemctl matches the pattern against the loaded units itself.
    run_({"systemctl", "--user", "stop", notifier_.unitPrefix + "*.timer", notifier_.unitPrefix + "*.service"});
}

}  // namespace sl
