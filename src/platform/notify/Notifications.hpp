#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace sl {

using WallTime = std::chrono::system_clock::time_point;

/// A channel that notifications are sent on, with the options a person may see or silence.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool showBadge = false;
    bool lights = false;
    bool vibration = false;
    bool bypassDoNotDisturb = false;
    int lockScreenVisibility = 0;  ///< 0: private
};

/// One local notification: what it shows, when it first fires and how it repeats.
struct Notification {
    std::string title{};
    std::string text{};
    std::string smallIcon{};  ///< an icon resource name ("small_icon")
    std::string largeIcon{};
    WallTime fireTime{};
    bool autoCancel = true;
    /// Every how long it fires again after the first time; none (or zero) fires once.
    std::optional<std::chrono::seconds> repeatInterval{};
    std::string group{};
};

/// What a backend knows of a notification it was given.
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

/// The local-notifications package: schedules notifications that reach the player outside the
/// game. Every call runs on the main loop; a backend that cannot reach its service drops the call
/// (and says so in the log once), it never throws.
class Notifications {
public:
    virtual ~Notifications() = default;

    /// Registers (or updates) channel `channel.id`; sending on a channel never registered still works.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    /// Schedules `notification` on `channelId`; returns its id, unique among this player's
    /// notifications, or -1 when nothing could be scheduled.
    virtual int send(const Notification& notification, const std::string& channelId) = 0;
    /// What became of notification `id`; `Unknown` for an id it never gave or has cancelled.
    virtual NotificationStatus status(int id) = 0;
    /// Replaces scheduled notification `id` with `notification`, keeping its id; nothing for an
    /// unknown id.
    virtual void update(int id, const Notification& notification, const std::string& channelId) = 0;
    /// Cancels notification `id`, scheduled or shown.
    virtual void cancel(int id) = 0;
    /// Removes the notifications that are showing; repeating ones stay scheduled.
    virtual void cancelAllDisplayed() = 0;
    /// Cancels every notification of the game, scheduled or shown.
    virtual void cancelAll() = 0;
};

/// The time of day on the player's wall; tests give a clock of their own.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime now() const { return std::chrono::system_clock::now(); }
};

}  // namespace sl
