#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/os/LocalClock.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class UiImage;
class UiTween;

/// The daily-rewards calendar of the menu: seven day buttons that unlock one per local calendar
/// day counted from the first run, each claimable once for the cash set on its button, and a
/// countdown to the next local midnight while the newest unlocked day is claimed. The panel opens
/// by itself when a reward waits.
class DailyRewardsSystem final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "DailyRewardsSystem";
    static void describe(ClassBuilder<DailyRewardsSystem>& c);

    /// The calendar's instance, set when it is created; null once the menu scene is gone.
    static DailyRewardsSystem* Instance() { return sceneInstance(instance_, InstanceLookup::SetWhenCreated); }

    /// Rebuilds the calendar from the profile and the local date; opens the panel when a reward waits.
    void RefreshDailyRewards();
    /// Reads today and the first day, recording the first day (and date) on the first run.
    void AssignDays();
    /// Every day button non-interactable and every claimed mark hidden.
    void LockAllButtons();
    /// The days reached so far made claimable.
    void UnlockButtons();
    /// The claimed state of each unlocked day applied to its button, mark and tween.
    void CheckIfRewardClaimed();
    /// 1 when day `dayIndex` has been claimed, else 0.
    int CheckIfRewardClaimed(int dayIndex) const;
    void SetRewardClaimed(int dayIndex);
    int CheckIfFirstDayAssigned() const;
    void SetIfFirstDayAssigned();
    int GetDailyRewardFirstDay() const;
    void SetDailyRewardFirstDay(int dayIndex);
    /// Writes the span to the next local midnight into the status line.
    void CalculateTimeRemainingToNextDay();
    /// Pays `cash` through the menu (which shows the new balance).
    void ClaimReward(int cash);
    /// Marks day `dayIndex` claimed for good and starts the countdown.
    void ClaimDay(int dayIndex);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    /// The local date and time the calendar reads: the run's clock when it has one.
    LocalDateTime localNow() const;
    /// The first run's date: the stored one, else (an older profile) the latest date not after
    /// today with the stored day of the year, written back so later runs read it directly.
    CivilDate recordedFirstDate();
    UiImage* imageOf(int dayIndex) const;
    UiTween* tweenOf(int dayIndex) const;
    void setInteractable(int dayIndex, bool interactable);
    void setSprite(int dayIndex, const std::string& dayOneToSix, const std::string& daySeven);
    void showStatus(const std::string& text);

    static BehaviourRef<DailyRewardsSystem> instance_;

    ObjectRef panel;
    std::vector<BehaviourRef<UiButton>> dailyRewardsButtons;
    std::vector<ObjectRef> rewardClaimedSprites;
    std::string ClaimSprite;
    std::string NormalSprite;
    std::string DAY7ClaimSprite;
    std::string DAY7NormalSprite;
    BehaviourRef<UiText> timeRemainingText;
    int firstDay = 0;
    int today = 0;
    int rewardsToUnlock = -1;
    bool playTimer = false;
    bool allRewardsClaimed = false;

    // The dates the days are counted between, so the count runs on across the turn of a year.
    CivilDate firstDate_;
    CivilDate todayDate_;
};

}  // namespace sl
