#pragma once

#include <string>
#include <vector>

#include "platform/notify/Notifications.hpp"

namespace sl {

class PrefStore;

/// Where the profile keeps the schedule: the names of two keys of the game's own.
struct ProfileNotificationKeys {
    std::string schedule;  ///< string: the pending notifications, as JSON
    std::string nextId;    ///< int: the id the next notification gets
};

/// The notifications of a machine with no notification service (headless runs, tests): the
/// schedule lives in the profile, so it outlasts the run, and nothing is ever shown. A
/// notification reads as scheduled until its first firing time and as delivered from then on.
class ProfileNotifications final : public Notifications {
public:
    /// Keeps the schedule in `prefs` under `keys`, telling the time by `clock`; both outlive it.
    ProfileNotifications(PrefStore& prefs, ProfileNotificationKeys keys, const WallClock& clock);

    void registerChannel(const NotificationChannel& channel) override;
    int send(const Notification& notification, const std::string& channelId) override;
    NotificationStatus status(int id) override;
    void update(int id, const Notification& notification, const std::string& channelId) override;
    void cancel(int id) override;
    void cancelAllDisplayed() override;
    void cancelAll() override;

    /// One notification of the schedule.
    struct Entry {
        int id = 0;
        std::string channel;
        std::string title;
        std::string text;
        long long fireTime = 0;       ///< seconds since the epoch
        long long repeatSeconds = 0;  ///< 0: fires once
    };
    /// The schedule as the profile holds it; an unreadable one reads as empty, with a warning.
    std::vector<Entry> pending() const;

private:
    void store(const std::vector<Entry>& entries);
    bool due(const Entry& e) const;

    PrefStore& prefs_;
    ProfileNotificationKeys keys_;
    const WallClock& clock_;
};

}  // namespace sl
