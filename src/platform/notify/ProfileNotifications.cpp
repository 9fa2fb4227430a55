/*
 * Keeps the notification schedule as a JSON list under one preference key, with the id counter
 * under another. Each change reads the whole list through pending, edits the copy and writes it
 * back through store, so no schedule is held in memory. Nothing fires here: whether a notification
 * counts as delivered is worked out on demand from the clock and its first firing time.
 */
#include "platform/notify/ProfileNotifications.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

long long epochSeconds(WallTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

ProfileNotifications::Entry entryOf(int id, const Notification& n, const std::string& channel) {
    // A missing or negative interval is stored as 0, the one value that means "fires once".
    const long long repeat = n.repeatInterval ? n.repeatInterval->count() : 0;
    return {id, channel, n.title, n.text, epochSeconds(n.fireTime), std::max(0LL, repeat)};
}

}  // namespace

ProfileNotifications::ProfileNotifications(PrefStore& prefs, ProfileNotificationKeys keys, const WallClock& clock)
    : prefs_(prefs), keys_(std::move(keys)), clock_(clock) {}

void ProfileNotifications::registerChannel(const NotificationChannel& /*channel*/) {
    // Nothing is shown here, so a channel's options have nothing to act on.
}

int ProfileNotifications::send(const Notification& notification, const std::string& channelId) {
    // Ids start at 1, even when the counter is missing or not positive, which keeps them apart
    // from the -1 that means failure. The counter never steps back on a cancel, so a cancelled id
    // is not handed out again.
    const int id = std::max(1, prefs_.getInt(keys_.nextId, 1));
    prefs_.setInt(keys_.nextId, id + 1);
    std::vector<Entry> entries = pending();
    entries.push_back(entryOf(id, notification, channelId));
    store(entries);
    return id;
}

NotificationStatus ProfileNotifications::status(int id) {
    const std::vector<Entry> entries = pending();
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries.end()) return NotificationStatus::Unknown;
    return due(*it) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void ProfileNotifications::update(int id, const Notification& notification, const std::string& channelId) {
    std::vector<Entry> entries = pending();
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries.end()) return;
    *it = entryOf(id, notification, channelId);
    store(entries);
}

void ProfileNotifications::cancel(int id) {
    std::vector<Entry> entries = pending();
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    store(entries);
}

void ProfileNotifications::cancelAllDisplayed() {
    // A repeating notification that has shown is scheduled for its next firing: it stays.
    std::vector<Entry> entries = pending();
    // With both due, an entry with repeat 0 goes and one with repeat 3600 stays; entries not yet
    // due stay too.
    std::erase_if(entries, [this](const Entry& e) { return due(e) && e.repeatSeconds == 0; });
    store(entries);
}

void ProfileNotifications::cancelAll() {
    // The check avoids writing a schedule key into a profile that has none.
    if (prefs_.hasKey(keys_.schedule)) store({});
}

bool ProfileNotifications::due(const Entry& e) const {
    // The firing second itself counts as due: with a fire time of 100, 99 is still scheduled and
    // 100 is delivered.
    return epochSeconds(clock_.now()) >= e.fireTime;
}

std::vector<ProfileNotifications::Entry> ProfileNotifications::pending() const {
    const std::string text = prefs_.getString(keys_.schedule, "[]");
    // With exceptions turned off, broken text gives a discarded value; that is no array, so it
    // takes the same path as JSON of the wrong shape.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    std::vector<Entry> entries;
    try {
        if (!list.is_array()) throw std::runtime_error("not a list");
        for (const nlohmann::json& j : list)
            entries.push_back({j.at("id").get<int>(), j.at("channel").get<std::string>(),
                               j.at("title").get<std::string>(), j.at("text").get<std::string>(),
                               j.at("fire").get<long long>(), j.at("repeat").get<long long>()});
    } catch (const std::exception& e) {
        Log::warning("Notifications: the schedule in \"" + keys_.schedule + "\" is unreadable (" + e.what() +
                     "); it reads as empty");
        // Entries already read are dropped as well: one with a missing key or a wrong type empties
        // the whole list.
        return {};
    }
    return entries;
}

void ProfileNotifications::store(const std::vector<Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    // These key names must match the ones pending asks for, as it requires all six.
    for (const Entry& e : entries)
        list.push_back({{"id", e.id},
                        {"channel", e.channel},
                        {"title", e.title},
                        {"text", e.text},
                        {"fire", e.fireTime},
                        {"repeat", e.repeatSeconds}});
    prefs_.setString(keys_.schedule, list.dump());
}

}  // namespace sl
