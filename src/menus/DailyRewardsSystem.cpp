/*
 * Runs a seven-day reward calendar that opens one more day for each calendar day since the
 * recorded first date. A refresh works out the dates, locks every button, opens the days reached
 * and closes those already claimed; claims and the first date live in the profile, so the buttons
 * can be rebuilt from it. Two flags link this to the frame update: once a refresh finds the newest
 * open day claimed, or a day is claimed, the time left until midnight is shown, unless the last
 * day is open.
 */
#include "menus/DailyRewardsSystem.hpp"

#include <algorithm>

#include "flow/ProfileKeys.hpp"
#include "menus/MenuManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiTween.hpp"

namespace sl {
namespace {

constexpr int kDays = 7;
// Days count from 0 here and in the profile keys, so index 6 is the seventh day, which has its own
// sprites.
constexpr int kLastDay = kDays - 1;
constexpr std::string_view kCollect = "COLLECT YOUR REWARD";
constexpr std::string_view kAllUnlocked = "ALL REWARDS UNLOCKED";

}  // namespace

BehaviourRef<DailyRewardsSystem> DailyRewardsSystem::instance_;

void DailyRewardsSystem::describe(ClassBuilder<DailyRewardsSystem>& c) {
    c.field("panel", &DailyRewardsSystem::panel);
    // The loops up to kLastDay index both lists unchecked, so each list needs an entry for all
    // seven days.
    c.field("dailyRewardsButtons", &DailyRewardsSystem::dailyRewardsButtons, {.minCount = kDays});
    c.field("rewardClaimedSprites", &DailyRewardsSystem::rewardClaimedSprites, {.minCount = kDays});
    c.field("ClaimSprite", &DailyRewardsSystem::ClaimSprite);
    c.field("NormalSprite", &DailyRewardsSystem::NormalSprite);
    c.field("DAY7ClaimSprite", &DailyRewardsSystem::DAY7ClaimSprite);
    c.field("DAY7NormalSprite", &DailyRewardsSystem::DAY7NormalSprite);
    c.field("timeRemainingText", &DailyRewardsSystem::timeRemainingText);
    c.runtime("firstDay", &DailyRewardsSystem::firstDay);
    c.runtime("today", &DailyRewardsSystem::today);
    c.runtime("rewardsToUnlock", &DailyRewardsSystem::rewardsToUnlock);
    c.runtime("playTimer", &DailyRewardsSystem::playTimer);
    c.runtime("allRewardsClaimed", &DailyRewardsSystem::allRewardsClaimed);

    c.op("RefreshDailyRewards", &DailyRewardsSystem::RefreshDailyRewards);
    c.op("ClaimReward", &DailyRewardsSystem::ClaimReward);
    c.op("ClaimDay", &DailyRewardsSystem::ClaimDay);
}

void DailyRewardsSystem::awake() {
    instance_ = this;
}

void DailyRewardsSystem::start() {
    RefreshDailyRewards();
}

void DailyRewardsSystem::update() {
    // allRewardsClaimed turns true when the last day unlocks, not when it is claimed. From then on
    // no countdown runs, even if a claim sets playTimer, because no further day is coming.
    if (!allRewardsClaimed && playTimer) CalculateTimeRemainingToNextDay();
}

LocalDateTime DailyRewardsSystem::localNow() const {
    // The calendar and the countdown both read the time here, so they follow the same clock; the
    // system clock serves when no LocalClock is registered.
    const LocalClock* clock = engine().service<LocalClock>();
    return clock ? clock->now(engine().time().unscaledTime) : LocalClock::systemNow();
}

// The order matters: AssignDays sets the dates that UnlockButtons measures, unlocking has to
// follow the general lock, and the claim sweep needs rewardsToUnlock and disables claimed days
// again. The sweep also settles playTimer, so the panel opens by itself only when the newest open
// day is still unclaimed.
void DailyRewardsSystem::RefreshDailyRewards() {
    AssignDays();
    LockAllButtons();
    UnlockButtons();
    CheckIfRewardClaimed();
    if (!playTimer) setActiveIfPresent(panel, true);
}

void DailyRewardsSystem::AssignDays() {
    todayDate_ = localNow().date;
    today = dayOfYear(todayDate_);
    // Only the first run falls through to record today as the start. firstDay has to be loaded
    // before recordedFirstDate, which may derive the date from it and from todayDate_.
    if (CheckIfFirstDayAssigned() != 0) {
        firstDay = GetDailyRewardFirstDay();
        firstDate_ = recordedFirstDate();
        return;
    }
    firstDay = today;
    firstDate_ = todayDate_;
    SetDailyRewardFirstDay(today);
    SetIfFirstDayAssigned();
    profile::set(prefs(), profile::DailyRewardsFirstDate, formatDate(firstDate_));
}

// Prefers the stored full date. When it is missing or unreadable, the date is rebuilt from the
// stored day of the year, or set to today if that fails too, and written back so that later
// refreshes can parse it directly.
CivilDate DailyRewardsSystem::recordedFirstDate() {
    const std::string stored = profile::get(prefs(), profile::DailyRewardsFirstDate);
    if (const std::optional<CivilDate> date = parseDate(stored)) return *date;
    if (!stored.empty())
        Log::warning("DailyRewardsSystem: the stored first date \"" + stored +
                     "\" is no date; the day of the year stands in");
    std::optional<CivilDate> date = latestDateWithDayOfYear(firstDay, todayDate_);
    if (!date) {
        Log::warning("DailyRewardsSystem: the stored first day " + std::to_string(firstDay) +
                     " is no day of the year; the calendar counts from today");
        date = todayDate_;
    }
    profile::set(prefs(), profile::DailyRewardsFirstDate, formatDate(*date));
    return *date;
}

void DailyRewardsSystem::LockAllButtons() {
    for (int i = 0; i < static_cast<int>(dailyRewardsButtons.size()); ++i) {
        setInteractable(i, false);
        setActiveIfPresent(rewardClaimedSprites[static_cast<std::size_t>(i)], false);
    }
}

void DailyRewardsSystem::UnlockButtons() {
    // This is the index of the newest open day, not a count. With a first date of 1 March, 4 March
    // gives 3 and opens days 0 to 3, while 20 March gives 19, capped to 6. A clock set before the
    // first date gives a negative value, and both this method and the claim sweep then open
    // nothing.
    rewardsToUnlock = static_cast<int>(std::min<long long>(daysBetween(firstDate_, todayDate_), kLastDay));
    if (rewardsToUnlock < 0) return;
    for (int i = 0; i <= rewardsToUnlock; ++i) {
        setInteractable(i, true);
        setSprite(i, ClaimSprite, DAY7ClaimSprite);
        setActiveIfPresent(rewardClaimedSprites[static_cast<std::size_t>(i)], false);
    }
    if (rewardsToUnlock == kLastDay) {
        playTimer = false;
        allRewardsClaimed = true;
        showStatus(std::string(kAllUnlocked));
    }
}

void DailyRewardsSystem::CheckIfRewardClaimed() {
    // The newest unlocked day is swept last, so it decides whether the countdown runs.
    for (int d = 0; d <= rewardsToUnlock; ++d) {
        const bool claimed = CheckIfRewardClaimed(d) == 1;
        setActiveIfPresent(rewardClaimedSprites[static_cast<std::size_t>(d)], claimed);
        setInteractable(d, !claimed);
        // Only unclaimed days keep their animation running. With days 0 and 1 claimed and day 2
        // not, playTimer ends false and the collect text stays; that text also replaces the
        // all-unlocked message while a day is unclaimed.
        if (UiTween* tween = tweenOf(d)) claimed ? tween->Pause() : tween->Play();
        playTimer = claimed;
        if (!claimed) showStatus(std::string(kCollect));
    }
}

int DailyRewardsSystem::CheckIfRewardClaimed(int dayIndex) const {
    return prefs().getInt(profile::dailyRewardsDayClaimed(dayIndex), 0);
}

void DailyRewardsSystem::SetRewardClaimed(int dayIndex) {
    prefs().setInt(profile::dailyRewardsDayClaimed(dayIndex), 1);
}

int DailyRewardsSystem::CheckIfFirstDayAssigned() const {
    return profile::get(prefs(), profile::DailyRewardsFirstDayAssigned);
}

void DailyRewardsSystem::SetIfFirstDayAssigned() {
    profile::set(prefs(), profile::DailyRewardsFirstDayAssigned, 1);
}

int DailyRewardsSystem::GetDailyRewardFirstDay() const {
    return profile::get(prefs(), profile::DailyRewardsFirstDay);
}

void DailyRewardsSystem::SetDailyRewardFirstDay(int dayIndex) {
    profile::set(prefs(), profile::DailyRewardsFirstDay, dayIndex);
}

// Parts are not zero-padded: 3725 seconds left shows as "1 : 2 : 5 Remaining".
void DailyRewardsSystem::CalculateTimeRemainingToNextDay() {
    const int span = secondsToNextMidnight(localNow());
    // The span's components: a whole day left (at midnight itself) shows as 0 hours.
    const int hours = span / 3600 % 24;
    const int minutes = span / 60 % 60;
    const int seconds = span % 60;
    showStatus(std::to_string(hours) + " : " + std::to_string(minutes) + " : " + std::to_string(seconds) +
               " Remaining");
}

// Hands the amount to the menu and does not mark any day; ClaimDay does the marking and handles no
// cash.
void DailyRewardsSystem::ClaimReward(int cash) {
    if (MenuManager* menu = MenuManager::Instance()) menu->FreeCashReward(cash);
}

void DailyRewardsSystem::ClaimDay(int dayIndex) {
    // The index comes from the caller, and the helpers below index the lists without a check, so a
    // bad one has to stop here.
    if (dayIndex < 0 || dayIndex >= static_cast<int>(dailyRewardsButtons.size())) {
        Log::error("DailyRewardsSystem.ClaimDay: no day " + std::to_string(dayIndex));
        return;
    }
    setActiveIfPresent(rewardClaimedSprites[static_cast<std::size_t>(dayIndex)], true);
    setInteractable(dayIndex, false);
    setSprite(dayIndex, NormalSprite, DAY7NormalSprite);
    SetRewardClaimed(dayIndex);
    // A claimed day does not animate again, so its tween is ended here, whereas the refresh only
    // pauses it.
    if (UiTween* tween = tweenOf(dayIndex)) tween->Kill();
    playTimer = true;
}

// Null when the slot has no button or the button's object has no image, so callers test the
// result; the index must already be in range.
UiImage* DailyRewardsSystem::imageOf(int dayIndex) const {
    const UiButton* button = dailyRewardsButtons[static_cast<std::size_t>(dayIndex)].get();
    return button ? button->gameObject().getComponent<UiImage>() : nullptr;
}

UiTween* DailyRewardsSystem::tweenOf(int dayIndex) const {
    const UiButton* button = dailyRewardsButtons[static_cast<std::size_t>(dayIndex)].get();
    return button ? button->gameObject().getComponent<UiTween>() : nullptr;
}

void DailyRewardsSystem::setInteractable(int dayIndex, bool interactable) {
    if (UiButton* button = dailyRewardsButtons[static_cast<std::size_t>(dayIndex)].get())
        button->setInteractable(interactable);
}

void DailyRewardsSystem::setSprite(int dayIndex, const std::string& dayOneToSix, const std::string& daySeven) {
    if (UiImage* image = imageOf(dayIndex)) image->setSprite(dayIndex == kLastDay ? daySeven : dayOneToSix);
}

void DailyRewardsSystem::showStatus(const std::string& text) {
    if (UiText* status = timeRemainingText.get()) status->setText(text);
}

}  // namespace sl
