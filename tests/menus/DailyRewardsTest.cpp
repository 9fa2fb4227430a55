/*
 * Loads the menu scene under a chosen local date and stored profile, then checks which of the
 * seven daily rewards can be claimed, what a claim pays and what the status line says. A test
 * first writes the profile and sets the clock, then loads the menu, because the calendar works out
 * its open days at that load; a later date reaches the buttons with the next load. Results are
 * read back from the scene's buttons, tweens and texts and from the stored preferences. Days are
 * counted from 0 to 6 here, while the scene objects are numbered from 1.
 */
#include "menus/DailyRewardsSystem.hpp"

#include <optional>
#include <set>
#include <string>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/os/LocalClock.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "platform/ui/UiTween.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

constexpr int kDays = 7;
const std::string kPanel = "Canvas/DailyRewards";

// Index 0 gives "Canvas/DailyRewards/Day1" and index 6 gives "Canvas/DailyRewards/Day7".
std::string day(int index) {
    return kPanel + "/Day" + std::to_string(index + 1);
}

class DailyRewardsTest : public test::GameSceneTest {
protected:
    DailyRewardsTest() : ui_(engine_) {
        engine_.provide<UiSystem>(&ui_);
        engine_.provide<LocalClock>(&clock_);
        // A returning player: the name prompt does not cover the calendar.
        profile::set(prefs_, profile::PlayerName, "Ace");
    }
    // The interface and the clock are members of this fixture and are destroyed before the base
    // class's engine, so the engine has to let go of both first.
    ~DailyRewardsTest() override {
        engine_.provide<UiSystem>(nullptr);
        engine_.provide<LocalClock>(nullptr);
    }

    // Ties the date to the engine's current unscaled time, so the seconds a test runs afterwards
    // move the clock on. The text has to be a valid date and time, as the parsed result is
    // dereferenced directly.
    void setClock(const char* at) { clock_.set(*parseLocalDateTime(at), engine_.time().unscaledTime); }
    // Leaves the profile as a first run on `date` does: the flag, the day of the year and the full
    // date agree. A profile without the full date is the older form that OldProfile covers.
    void recordFirstDate(const CivilDate& date) {
        profile::set(prefs_, profile::DailyRewardsFirstDayAssigned, 1);
        profile::set(prefs_, profile::DailyRewardsFirstDay, dayOfYear(date));
        profile::set(prefs_, profile::DailyRewardsFirstDate, formatDate(date));
    }
    // Takes zero-based days. Call it before openMenu(), which turns the stored flags into marks
    // and locked buttons.
    void claimed(const std::set<int>& days) {
        for (int d : days)
            prefs_.setInt(profile::dailyRewardsDayClaimed(d), 1);
    }
    void openMenu() { load(kMenuScene); }

    UiButton& button(int index) { return *object(day(index)).getComponent<UiButton>(); }
    UiTween& tween(int index) { return *object(day(index)).getComponent<UiTween>(); }
    // Also read while the panel is closed, as in the cases where the newest day is already
    // claimed.
    std::string status() { return object(kPanel + "/Status").getComponent<UiText>()->text(); }
    std::string cashShown() { return object("Canvas/Header/Cash").getComponent<UiText>()->text(); }
    std::set<int> claimable() {
        std::set<int> days;
        for (int d = 0; d < kDays; ++d)
            if (button(d).interactable()) days.insert(d);
        return days;
    }
    // Reads each mark's own flag rather than its visibility, because the marks are also checked in
    // cases where the panel stays closed.
    std::set<int> marked() {
        std::set<int> days;
        for (int d = 0; d < kDays; ++d)
            if (object(day(d) + "/Claimed").activeSelf()) days.insert(d);
        return days;
    }
    std::set<int> pulsing() {
        std::set<int> days;
        for (int d = 0; d < kDays; ++d)
            if (tween(d).playing()) days.insert(d);
        return days;
    }

    UiSystem ui_;
    LocalClock clock_;
};

// The first date, the time and the claimed days are set up before the menu loads; the remaining
// fields are what the menu must then show.
struct CalendarCase {
    const char* name;
    std::optional<CivilDate> firstDate;  ///< none: the first run
    const char* now;
    std::set<int> claimedDays;
    std::set<int> claimable;
    std::set<int> marked;
    bool panelOpens;
    const char* status;
};

// The days open are those from the first date up to today, less the claimed ones. From 2026-12-29
// to 2027-01-04 six days pass, so indices 0 to 6 are open, and with 0 and 1 claimed 2 to 6 remain.
// The panel stays closed once the newest open day is claimed, even if an older one waits; the
// status then counts down to midnight, 2 : 0 : 10 from 21:59:50.
const CalendarCase kCalendarCases[] = {
    {"first run", std::nullopt, "2026-05-01T10:00:00", {}, {0}, {}, true, "COLLECT YOUR REWARD"},
    {"next day", CivilDate{2026, 5, 1}, "2026-05-02T08:00:00", {0}, {1}, {0}, true, "COLLECT YOUR REWARD"},
    {"days skipped", CivilDate{2026, 5, 1}, "2026-05-04T08:00:00", {}, {0, 1, 2, 3}, {}, true, "COLLECT YOUR REWARD"},
    {"day 7 unclaimed",
     CivilDate{2026, 5, 1},
     "2026-05-20T08:00:00",
     {0, 1, 2, 3, 4, 5},
     {6},
     {0, 1, 2, 3, 4, 5},
     true,
     "COLLECT YOUR REWARD"},
    {"all claimed",
     CivilDate{2026, 5, 1},
     "2026-05-20T08:00:00",
     {0, 1, 2, 3, 4, 5, 6},
     {},
     {0, 1, 2, 3, 4, 5, 6},
     false,
     "ALL REWARDS UNLOCKED"},
    {"newest claimed, an older one not",
     CivilDate{2026, 5, 1},
     "2026-05-03T21:59:50",
     {2},
     {0, 1},
     {2},
     false,
     "2 : 0 : 10 Remaining"},
    {"the turn of a year", CivilDate{2026, 12, 31}, "2027-01-01T09:00:00", {0}, {1}, {0}, true, "COLLECT YOUR REWARD"},
    {"a week into the next year",
     CivilDate{2026, 12, 29},
     "2027-01-04T09:00:00",
     {0, 1},
     {2, 3, 4, 5, 6},
     {0, 1},
     true,
     "COLLECT YOUR REWARD"},
    {"a clock set back before the first date", CivilDate{2026, 5, 4}, "2026-05-01T09:00:00", {}, {}, {}, true, ""},
};

class Calendar : public DailyRewardsTest, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(Calendar, UnlocksOneDayPerLocalDateFromTheFirstRun) {
    const CalendarCase& c = GetParam();
    SCOPED_TRACE(c.name);
    if (c.firstDate) recordFirstDate(*c.firstDate);
    claimed(c.claimedDays);
    setClock(c.now);
    openMenu();
    frames(1);  // the countdown writes its text every frame
    EXPECT_EQ(claimable(), c.claimable);
    EXPECT_EQ(marked(), c.marked);
    // The days that pulse must be exactly the days that can be claimed.
    EXPECT_EQ(pulsing(), c.claimable);
    EXPECT_EQ(active(kPanel), c.panelOpens);
    EXPECT_TRUE(active("Canvas/Home")) << "the calendar opens over the home panel";
    EXPECT_EQ(status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Calendar, ::testing::ValuesIn(kCalendarCases));

TEST_F(DailyRewardsTest, TheFirstRunRecordsItsDayOfTheYearAndItsDateOnce) {
    setClock("2026-05-01T10:00:00");
    openMenu();
    EXPECT_EQ(profile::get(prefs_, profile::DailyRewardsFirstDayAssigned), 1);
    // May 1 is day 31 + 28 + 31 + 30 + 1 = 121 of 2026.
    EXPECT_EQ(profile::get(prefs_, profile::DailyRewardsFirstDay), 121);
    EXPECT_EQ(profile::get(prefs_, profile::DailyRewardsFirstDate), "2026-05-01");
    // Two days later the record must stand. Were it written again, May 3 would become the first
    // day and just index 0 would be open.
    setClock("2026-05-03T10:00:00");
    openMenu();
    EXPECT_EQ(profile::get(prefs_, profile::DailyRewardsFirstDay), 121);
    EXPECT_EQ(profile::get(prefs_, profile::DailyRewardsFirstDate), "2026-05-01");
    EXPECT_EQ(claimable(), (std::set<int>{0, 1, 2}));
}

struct OldProfileCase {
    int firstDay;  ///< the day of the year an older profile holds, with no date
    const char* now;
    const char* readAs;
    std::set<int> claimable;
};

// Day 121 read on May 4 is May 1 of the same year, three days back, so four rewards are open. Day
// 364 of 2027 would lie after January 2, so it is taken from 2026 and gives December 30, again
// three days back.
const OldProfileCase kOldProfileCases[] = {
    {121, "2026-05-04T10:00:00", "2026-05-01", {0, 1, 2, 3}},
    {364, "2027-01-02T10:00:00", "2026-12-30", {0, 1, 2, 3}},  // recorded in last year's December
    {124, "2026-05-04T10:00:00", "2026-05-04", {0}},
};

class OldProfile : public DailyRewardsTest, public ::testing::WithParamInterface<OldProfileCase> {};

TEST_P(OldProfile, WithOnlyTheDayOfTheYearCountsFromItsLatestDateNotAfterToday) {
    const OldProfileCase& c = GetParam();
    profile::set(prefs_, profile::DailyRewardsFirstDayAssigned, 1);
    profile::set(prefs_, profile::DailyRewardsFirstDay, c.firstDay);
    setClock(c.now);
    openMenu();
    // The load fills in the missing date and leaves the stored day of the year as it was.
    EXPECT_EQ(profile::get(prefs_, profile::DailyRewardsFirstDate), c.readAs);
    EXPECT_EQ(profile::get(prefs_, profile::DailyRewardsFirstDay), c.firstDay);
    EXPECT_EQ(claimable(), c.claimable);
}

INSTANTIATE_TEST_SUITE_P(Cases, OldProfile, ::testing::ValuesIn(kOldProfileCases));

TEST_F(DailyRewardsTest, AClaimPaysThroughTheMenuMarksTheDayAndStartsTheCountdown) {
    profile::set(prefs_, profile::Cash, 40);
    recordFirstDate({2026, 5, 1});
    setClock("2026-05-02T21:59:50");
    openMenu();
    // The claim goes through a real press at the button's centre, so it also proves that nothing
    // covers the calendar.
    ASSERT_TRUE(ui_.reachable(button(1)));
    ASSERT_TRUE(ui_.pressAt(ui_.boxOf(button(1).gameObject())->center()));
    const int paid = profile::get(prefs_, profile::Cash) - 40;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(cashShown(), std::to_string(40 + paid)) << "the header shows the new balance";
    EXPECT_TRUE(object(day(1) + "/Claimed").activeSelf());
    EXPECT_FALSE(button(1).interactable());
    EXPECT_EQ(prefs_.getInt(profile::dailyRewardsDayClaimed(1), 0), 1);
    EXPECT_EQ(object(day(1)).getComponent<UiImage>()->sprite(), "RoundedFrame");
    EXPECT_TRUE(tween(1).killed());
    EXPECT_TRUE(tween(0).playing()) << "the older day still waits";
    frames(1);
    EXPECT_EQ(status(), "2 : 0 : 10 Remaining");
    seconds(3.0);
    EXPECT_EQ(status(), "2 : 0 : 7 Remaining");

    // The days pay growing amounts, the seventh the most.
    int previous = 0;
    // Every button is switched on by force, since claimed days and days still to come would
    // otherwise refuse the click. Starting from 0, each payment must exceed the one before, so
    // equal amounts fail too.
    for (int d = 0; d < kDays; ++d) {
        const int before = profile::get(prefs_, profile::Cash);
        button(d).setInteractable(true);
        button(d).click();
        const int amount = profile::get(prefs_, profile::Cash) - before;
        EXPECT_GT(amount, previous) << "day " << d + 1;
        previous = amount;
    }
}

// With May 1 as the first date, May 2 opens indices 0 and 1. Both are claimed, so the menu loads
// with the panel closed and the countdown running.
TEST_F(DailyRewardsTest, TheCountdownReadsZeroAtMidnightAndRunsOnIntoTheNextDay) {
    recordFirstDate({2026, 5, 1});
    claimed({0, 1});
    setClock("2026-05-02T23:59:58");
    openMenu();
    EXPECT_FALSE(active(kPanel));
    seconds(2.0);
    EXPECT_EQ(status(), "0 : 0 : 0 Remaining");
    seconds(1.0);
    // One second past midnight the count starts over from a whole day: 24 hours less 1 second.
    EXPECT_EQ(status(), "23 : 59 : 59 Remaining");
    // The day that came due unlocks at the next load of the menu.
    EXPECT_FALSE(button(2).interactable());
    openMenu();
    EXPECT_TRUE(button(2).interactable());
}

class FirstRunWithoutName : public DailyRewardsTest {
protected:
    // Runs after the base constructor, so it replaces the name stored there before a scene is
    // loaded.
    FirstRunWithoutName() { profile::set(prefs_, profile::PlayerName, ""); }
};

TEST_F(FirstRunWithoutName, TheNamePromptStaysOnTopOfTheCalendar) {
    setClock("2026-05-01T10:00:00");
    openMenu();
    EXPECT_TRUE(active(kPanel));
    EXPECT_TRUE(active("Canvas/NamePanel"));
    EXPECT_TRUE(ui_.reachable(*object("Canvas/NamePanel/Submit").getComponent<UiButton>()));
    EXPECT_FALSE(ui_.reachable(button(0))) << "the prompt covers the calendar until it is answered";
    // Typing goes to the prompt without a tap on its field first; pressing Submit then clears the
    // way to the first day's button.
    ui_.textInput("Kim");
    ASSERT_TRUE(ui_.pressAt(ui_.boxOf(object("Canvas/NamePanel/Submit"))->center()));
    EXPECT_TRUE(ui_.reachable(button(0)));
}

}  // namespace
}  // namespace sl
