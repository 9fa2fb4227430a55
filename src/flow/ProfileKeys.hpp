#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.hpp"

namespace sl::profile {

// Every key of the player's profile, with its type and the default a reader gets when it is
// absent. Readers and writers go through these, never through a spelled-out key.

struct IntKey {
    std::string_view name;
    std::int32_t fallback = 0;
};
struct FloatKey {
    std::string_view name;
    float fallback = 0.0f;
};
struct StringKey {
    std::string_view name;
    std::string_view fallback = {};
};
/// A setting kept within [min, max]: a read clamps what the profile holds (a hand-edited file, a
/// range that has since narrowed) and a write clamps what it is given.
struct RangeKey {
    std::string_view name;
    float fallback;
    float min;
    float max;
};
/// An on/off setting, stored as the int 1 or 0; any other stored number reads as on.
struct SwitchKey {
    std::string_view name;
    bool fallback;
};
/// A setting of `count` choices, stored as the int 0 to count - 1; any other stored number reads
/// as the default (the choices have no order a nearest one could be taken from).
struct ChoiceKey {
    std::string_view name;
    std::int32_t fallback;
    std::int32_t count;
};

// Progress and currency.
inline constexpr IntKey Cash{"Cash"};
inline constexpr IntKey Level{"Level"};
inline constexpr IntKey Unlock{"Unlock"};
inline constexpr IntKey SelectedLevel{"SelectedLevel"};
inline constexpr IntKey BodyShot{"BodyShot"};
inline constexpr IntKey InPopupShow{"InPopupShow"};
inline constexpr IntKey Get10000Coins{"Get 10,000 Coins"};
inline constexpr IntKey Get20000Coins{"Get 20,000 Coins"};
inline constexpr IntKey Get30000Coins{"Get 30,000 Coins"};
inline constexpr IntKey Get40000Coins{"Get 40,000 Coins"};

// Weapons and skins (the numbered ones are made by the helpers below).
inline constexpr IntKey Weapon{"Weapon"};
inline constexpr IntKey Totalammo{"Totalammo"};

// Settings.
inline constexpr StringKey PlayerName{"PlayerName"};
inline constexpr FloatKey musicvolume{"musicvolume"};
inline constexpr FloatKey sfxvolume{"sfxvolume"};
inline constexpr RangeKey Senstivity{"Senstivity", 2.0f, 0.5f, 6.0f};
inline constexpr IntKey AutoShoot{"AutoShoot"};
inline constexpr StringKey Mode{"Mode"};
inline constexpr StringKey LevelsPanel{"LevelsPanel"};

// Settings of a desktop player: look, display and window.
inline constexpr RangeKey PadSensitivity{"PadSensitivity", 2.0f, 0.5f, 6.0f};
inline constexpr SwitchKey InvertLook{"InvertLook", false};
inline constexpr RangeKey FieldOfView{"FieldOfView", 65.0f, 60.0f, 100.0f};   ///< vertical, in degrees
inline constexpr RangeKey RenderScale{"RenderScale", 100.0f, 50.0f, 100.0f};  ///< percent of the window
inline constexpr SwitchKey Fullscreen{"Fullscreen", false};
inline constexpr SwitchKey VSync{"VSync", true};
inline constexpr SwitchKey HeadBob{"HeadBob", true};      ///< the view bobs with the player's steps
inline constexpr SwitchKey Reminders{"Reminders", true};  ///< a reminder comes while the game is away

// The player's say over the local event log: off keeps no analytics event.
inline constexpr SwitchKey Analytics{"Analytics", true};

// Settings of the fight.
inline constexpr ChoiceKey Difficulty{"Difficulty", 1, 3};  ///< easy, normal, hard

/// The settings a menu control may name in scene data, by key name.
inline constexpr std::array kRangeSettings{Senstivity, PadSensitivity, FieldOfView, RenderScale};
inline constexpr std::array kSwitchSettings{InvertLook, Fullscreen, VSync, HeadBob, Analytics, Reminders};
inline constexpr std::array kChoiceSettings{Difficulty};

// Reward calendar and reminders.
inline constexpr IntKey DailyRewardsFirstDayAssigned{"DailyRewardsFirstDayAssigned"};
inline constexpr IntKey DailyRewardsFirstDay{"DailyRewardsFirstDay"};
/// The first run's local date, "YYYY-MM-DD": the calendar counts days from it across years.
inline constexpr StringKey DailyRewardsFirstDate{"DailyRewardsFirstDate"};
inline constexpr IntKey Notify{"Notify"};
inline constexpr IntKey NotifyTime{"NotifyTime"};
inline constexpr StringKey Reward_Claim_Datetime{"Reward_Claim_Datetime"};
/// The reminders scheduled where the machine has no notification service, as JSON.
inline constexpr StringKey ReminderSchedule{"ReminderSchedule"};
/// The id the next reminder gets, unique across runs.
inline constexpr IntKey ReminderNextId{"ReminderNextId"};

/// The value written by ownership keys; ownership itself is the key's existence.
inline constexpr std::string_view kUnlocked = "Unlocked";

/// "WeaponIsUnlock" then w: weapon w is owned.
std::string weaponIsUnlock(int weapon);
/// w, "SkinIsUnlock", s: skin s of weapon w is owned.
std::string skinIsUnlock(int weapon, int skin);
/// w then "SelectedSkin": the skin last chosen for weapon w.
std::string selectedSkin(int weapon);
/// "DailyRewardsDay", d, "Claimed": day d of the calendar is claimed.
std::string dailyRewardsDayClaimed(int day);

inline std::int32_t get(const PrefStore& p, const IntKey& k) {
    return p.getInt(std::string(k.name), k.fallback);
}
inline float get(const PrefStore& p, const FloatKey& k) {
    return p.getFloat(std::string(k.name), k.fallback);
}
inline std::string get(const PrefStore& p, const StringKey& k) {
    return p.getString(std::string(k.name), std::string(k.fallback));
}
/// The stored value clamped into the key's range; a stored NaN reads as the default.
inline float get(const PrefStore& p, const RangeKey& k) {
    const float v = p.getFloat(std::string(k.name), k.fallback);
    return std::isnan(v) ? k.fallback : std::clamp(v, k.min, k.max);
}
inline bool get(const PrefStore& p, const SwitchKey& k) {
    return p.getInt(std::string(k.name), k.fallback ? 1 : 0) != 0;
}
inline std::int32_t get(const PrefStore& p, const ChoiceKey& k) {
    const std::int32_t v = p.getInt(std::string(k.name), k.fallback);
    return v >= 0 && v < k.count ? v : k.fallback;
}
inline void set(PrefStore& p, const IntKey& k, std::int32_t v) {
    p.setInt(std::string(k.name), v);
}
inline void set(PrefStore& p, const FloatKey& k, float v) {
    p.setFloat(std::string(k.name), v);
}
inline void set(PrefStore& p, const StringKey& k, const std::string& v) {
    p.setString(std::string(k.name), v);
}
/// Stores `v` clamped into the key's range; NaN stores the default.
inline void set(PrefStore& p, const RangeKey& k, float v) {
    p.setFloat(std::string(k.name), std::isnan(v) ? k.fallback : std::clamp(v, k.min, k.max));
}
inline void set(PrefStore& p, const SwitchKey& k, bool on) {
    p.setInt(std::string(k.name), on ? 1 : 0);
}
/// Stores choice `v`; one outside the choices stores the default.
inline void set(PrefStore& p, const ChoiceKey& k, std::int32_t v) {
    p.setInt(std::string(k.name), v >= 0 && v < k.count ? v : k.fallback);
}
template <class Key>
bool exists(const PrefStore& p, const Key& k) {
    return p.hasKey(std::string(k.name));
}
/// Adds `amount` to an int key (a read, then a write: nothing else runs in between).
inline void add(PrefStore& p, const IntKey& k, std::int32_t amount) {
    set(p, k, get(p, k) + amount);
}

}  // namespace sl::profile
