// The reminder behaviour on the profile's notifications, with a wall clock the tests move: what is
// pending after each turn of the game's life, and the two hints it writes.

#include <gtest/gtest.h>

#include <cmath>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ContentReader.hpp"
#include "platform/notify/FakeWallClock.hpp"
#include "platform/notify/ProfileNotifications.hpp"
#include "services/MobileNotification.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

class Reminders : public test::GameSceneTest {
protected:
    // Both services are in place before any behaviour is created, so the reminder never starts on
    // the engine's own.
    Reminders() : stored_(prefs_, {"ReminderSchedule", "ReminderNextId"}, clock_) {
        engine_.provide<WallClock>(&clock_);
        engine_.provide<Notifications>(&stored_);
    }
    // The engine belongs to the base class and outlives this fixture's members, so its pointers to
    // them are withdrawn before they are destroyed.
    ~Reminders() override {
        engine_.provide<Notifications>(nullptr);
        engine_.provide<WallClock>(nullptr);
    }

    /// A reminder behaviour with `hours`/`minutes`/`seconds`, created now; its first frame runs
    /// with the next step.
    MobileNotification& reminder(int h, int m = 0, int s = 0) {
        GameObject& o = engine_.createObject("Reminder");
        // The object is switched off while its fields are filled in. Waking the behaviour cancels
        // what is pending, and its first frame schedules from these fields, so they must hold
        // their values before the object is switched on.
        o.setActive(false);
        auto& r = engine_.addBehaviour<MobileNotification>(o);
        set(r, "repeatAfterHours", h);
        set(r, "repeatAfterMinutes", m);
        set(r, "repeatAfterSeconds", s);
        set(r, "randomText", Json::array({"Come back", "The line waits"}));
        o.setActive(true);
        return r;
    }
    // Writes a field by name through the class's field table, converting the JSON value with a
    // content reader. An unknown name fails the test instead of passing silently; FAIL() returns
    // from the function, which is why this one must return void.
    void set(Behaviour& b, const std::string& field, const Json& value) {
        ContentReader reader("test", content_);
        for (const FieldInfo& f : b.classInfo().fields)
            if (f.name == field) return f.read(b, value, reader);
        FAIL() << "no field " << field;
    }

    // Declared before stored_, which is constructed with it; members are built in the order of
    // declaration.
    test::FakeWallClock clock_;
    ProfileNotifications stored_;
};

struct RepeatCase {
    const char* label;
    int hours, minutes, seconds;
    long long firstIn;   ///< seconds from scheduling to the first firing
    long long interval;  ///< seconds between firings
};

class ReminderTiming : public Reminders, public ::testing::WithParamInterface<RepeatCase> {};

// The two numbers differ on purpose: the first firing counts the hours alone, the repeat counts
// all three fields. For 2 h 30 min 15 s that is 2*3600 = 7200 s and 7200+30*60+15 = 9015 s.
TEST_P(ReminderTiming, FirstFiresAfterTheHoursAndRepeatsByTheWholeInterval) {
    const RepeatCase& c = GetParam();
    reminder(c.hours, c.minutes, c.seconds);
    frames(1);
    const auto pending = stored_.pending();
    ASSERT_EQ(pending.size(), 1u);
    // The clock stands still unless a test moves it, so this is the same moment the reminder was
    // scheduled at and the difference can be compared exactly.
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(clock_.now().time_since_epoch()).count();
    EXPECT_EQ(pending[0].fireTime - now, c.firstIn);
    EXPECT_EQ(pending[0].repeatSeconds, c.interval);
    EXPECT_EQ(pending[0].title, "Hey Lets Shoot Enemies!");
    EXPECT_EQ(pending[0].channel, "channel_random_100");
    // The text is picked at random from the two given, so either one passes.
    EXPECT_TRUE(pending[0].text == "Come back" || pending[0].text == "The line waits") << pending[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReminderTiming,
                         ::testing::Values(RepeatCase{"a_day", 24, 0, 0, 86400, 86400},
                                           RepeatCase{"hours_minutes_seconds", 2, 30, 15, 7200, 9015}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Reminders, OneDueAtOnceIsReportedDeliveredAndCancelled) {
    LogCapture log;
    // Zero hours puts the first firing at the moment of scheduling, so the reminder is already due
    // when the frame checks it.
    reminder(0);
    frames(1);
    EXPECT_TRUE(log.contains("Delivered"));
    EXPECT_TRUE(stored_.pending().empty());
}

TEST_F(Reminders, TheBackgroundAddsOneAndTheForegroundLeavesNothing) {
    reminder(24);
    frames(1);
    EXPECT_EQ(stored_.pending().size(), 1u) << "the first frame's";
    engine_.notifyApplicationPaused(true);
    EXPECT_EQ(stored_.pending().size(), 2u) << "the first frame's and the background's";
    // Coming back cancels the first frame's reminder along with the background's and schedules no
    // replacement.
    engine_.notifyApplicationPaused(false);
    EXPECT_TRUE(stored_.pending().empty());
}

TEST_F(Reminders, AnotherStartCancelsWhatTheLastRunLeft) {
    reminder(24);
    frames(1);
    engine_.notifyApplicationPaused(true);  // quit from the background: both stay
    ASSERT_EQ(stored_.pending().size(), 2u);
    // 30 hours is past the 24 at which both reminders were due, as when the player returns late.
    clock_.advance(hours(30));
    // A second store on the same prefs and keys stands for the next run: it starts from what the
    // first one saved.
    ProfileNotifications nextRun(prefs_, {"ReminderSchedule", "ReminderNextId"}, clock_);
    engine_.provide<Notifications>(&nextRun);
    reminder(24);
    // No frame has run yet, so the cancelling belongs to the creation and the scheduling to the
    // first frame.
    EXPECT_TRUE(nextRun.pending().empty()) << "created: everything cancelled";
    frames(1);
    EXPECT_EQ(nextRun.pending().size(), 1u);
    // nextRun ends with this function, before the fixture does, so the engine must stop pointing
    // at it.
    engine_.provide<Notifications>(&stored_);
}

TEST_F(Reminders, TheSwitchOffCancelsThePendingAndSchedulesNone) {
    reminder(24);
    frames(1);
    ASSERT_EQ(stored_.pending().size(), 1u);
    profile::set(prefs_, profile::Reminders, false);
    // The switch is noticed in a frame, not at the moment the profile changes.
    frames(1);
    EXPECT_TRUE(stored_.pending().empty());
    engine_.notifyApplicationPaused(true);
    EXPECT_TRUE(stored_.pending().empty());
    profile::set(prefs_, profile::Reminders, true);
    frames(1);
    engine_.notifyApplicationPaused(true);
    // One and not two: the background adds its reminder again, but the one cancelled by the switch
    // is not restored.
    EXPECT_EQ(stored_.pending().size(), 1u);
}

TEST_F(Reminders, TheRiderOfTheStartSceneSurvivesLoads) {
    load(kStartScene);
    ASSERT_NE(engine_.findFirst<MobileNotification>(), nullptr);
    load(kMenuScene);
    EXPECT_NE(engine_.findFirst<MobileNotification>(), nullptr);
    // Still the one from the first frame; the second load neither cancels it nor adds another.
    EXPECT_EQ(stored_.pending().size(), 1u);
}

struct HintCase {
    MobileNotification::State state;
    int notify;
};

TEST_F(Reminders, CheckNotificationWritesItsHint) {
    MobileNotification& r = reminder(24);
    // One behaviour takes all three states in turn, so each call must replace the hint of the call
    // before. The numbers do not follow the order of the calls.
    for (const HintCase& c :
         {HintCase{MobileNotification::State::Game, 0}, HintCase{MobileNotification::State::DailyReward, 2},
          HintCase{MobileNotification::State::FreeCombination, 1}}) {
        r.CheckNotification(c.state);
        EXPECT_EQ(profile::get(prefs_, profile::Notify), c.notify) << static_cast<int>(c.state);
    }
}

struct TimeCase {
    const char* label;
    std::optional<double> claimedHoursAgo;  ///< nothing: the key is absent
    double secondFraction;                  ///< of the current time
    int notifyTime;
};

class CheckTime : public Reminders, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(CheckTime, WritesTheHoursHint) {
    const TimeCase& c = GetParam();
    // Starts from a whole second, so secondFraction alone decides whether the current time has a
    // fraction.
    clock_.set(std::chrono::system_clock::from_time_t(1'700'000'000) +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(c.secondFraction)));
    if (c.claimedHoursAgo) {
        const auto ago = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::ratio<3600>>(*c.claimedHoursAgo));
        profile::set(prefs_, profile::Reward_Claim_Datetime, localDateTimeText(clock_.now() - ago));
    }
    // Called without running a frame, so the hint comes from checkTime() alone.
    reminder(24).checkTime();
    EXPECT_EQ(profile::get(prefs_, profile::NotifyTime), c.notifyTime);
}

// The rows fit the whole hours left of 23 after the claim: 10 hours ago leaves 13. Half an hour
// left, after 22.5, is written as 1, and nothing left, after 23 or 30, as 24. An absent claim
// counts as now in whole seconds, so a current time with 0.25 s has already used up a little of
// the 23 hours and drops to 22.
INSTANTIATE_TEST_SUITE_P(Cases, CheckTime,
                         ::testing::Values(TimeCase{"absent_with_a_fraction", std::nullopt, 0.25, 22},
                                           TimeCase{"absent_on_the_second", std::nullopt, 0.0, 23},
                                           TimeCase{"claimed_22_5_hours_ago", 22.5, 0.0, 1},
                                           TimeCase{"claimed_30_hours_ago", 30.0, 0.0, 24},
                                           TimeCase{"claimed_10_hours_ago", 10.0, 0.0, 13},
                                           TimeCase{"claimed_23_hours_ago", 23.0, 0.0, 24}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Reminders, AStoredTimeReadsBackAsItWasWritten) {
    MobileNotification& r = reminder(24);
    EXPECT_EQ(r.getRewardTime(clock_.now()), localDateTimeText(clock_.now())) << "absent: now";
    // A whole second, because the text form carries no fraction and could not give one back.
    const WallTime whole = std::chrono::system_clock::from_time_t(1'650'000'000);
    EXPECT_EQ(parseLocalDateTime(localDateTimeText(whole)), whole);
    // The last entry begins with a complete date and time, so the parser must reject what is left
    // over after a good start; a date without a time is refused as well.
    for (const char* bad : {"", "yesterday", "2024-03-14", "2024-03-14 17:06:07 extra"})
        EXPECT_FALSE(parseLocalDateTime(bad)) << bad;
}

}  // namespace
}  // namespace sl
