#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/notify/Notifications.hpp"

namespace sl {

/// The reminder that calls the player back: every notification of the game is cleared when it is
/// created and whenever the game comes back to the foreground; one reminder, with a body drawn
/// from `randomText`, is scheduled on its first frame and whenever the game goes to the
/// background. With the "Reminders" setting off it cancels them all and schedules none. It rides
/// the start scene and survives loads, so a trip to the background in any scene is heard.
class MobileNotification final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MobileNotification";
    static void describe(ClassBuilder<MobileNotification>& c);

    enum class State : std::int32_t { DailyReward = 0, FreeCombination = 1, Game = 2 };

    static constexpr std::string_view kChannelId = "channel_random_100";
    static constexpr std::string_view kChannelName = "Notification Channel";
    static constexpr std::string_view kChannelDescription = "Reminder notifications";
    static constexpr std::string_view kTitle = "Hey Lets Shoot Enemies!";
    static constexpr std::string_view kSmallIcon = "small_icon";
    static constexpr std::string_view kLargeIcon = "large_icon";
    static constexpr std::string_view kGroup = "ComeBack";

    /// Registers channel `Id` and schedules one notification on it (repeating when `shouldRepeat`);
    /// one already delivered is cancelled, one scheduled is updated with the same content.
    void AndroidNotification(const std::string& Id, const std::string& title, const std::string& text,
                             bool shouldRepeat, const std::string& smallIcon, const std::string& largeIcon);
    /// Writes the "Notify" hint: 2 for DailyReward, 1 for FreeCombination, 0 otherwise.
    void CheckNotification(State s);
    /// Writes the "NotifyTime" hint from the hours since "Reward_Claim_Datetime".
    void checkTime();
    /// "Reward_Claim_Datetime", or `currentDatetime` in the same text form when it is absent.
    std::string getRewardTime(WallTime currentDatetime) const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    /// The reminder of the first frame and of each trip to the background, when the setting allows.
    void scheduleReminder();
    void cancelEverything();
    Notifications* notifications() const;
    WallTime now() const;

    int repeatAfterHours = 24;
    int repeatAfterMinutes = 0;
    int repeatAfterSeconds = 0;
    std::vector<std::string> randomText;
    bool remindersOn_ = true;  ///< the setting as last seen, to cancel the moment it goes off
};

template <>
struct EnumNames<MobileNotification::State> {
    static constexpr std::array<std::string_view, 3> names{"DailyReward", "FreeCombination", "Game"};
};

/// A local date and time in the text form the profile keeps ("2024-03-14 17:06:07").
std::string localDateTimeText(WallTime t);
/// The time written by `localDateTimeText`; nothing for any other text.
std::optional<WallTime> parseLocalDateTime(const std::string& text);

}  // namespace sl
