// The desktop's reminders as user timers: the commands are built as argument vectors and checked
// here without running systemd; a recorder stands in for the programs.

#include <gtest/gtest.h>

#include <algorithm>

#include "FakeWallClock.hpp"
#include "platform/notify/SystemdNotifications.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The unit prefix ends in a dash because the id follows it directly, as in "game-reminder-7". An
// icon name maps to either a theme name or a file path.
DesktopNotifier notifier() {
    return {.appName = "Strikeline",
            .appId = "org.example.Game",
            .unitPrefix = "game-reminder-",
            .gdbus = "/usr/bin/gdbus",
            .icons = {{"small_icon", "org.example.Game"}, {"large_icon", "/icons/256.png"}}};
}

struct EscapeCase {
    const char* text;
    const char* literal;
};

class GvariantText : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(GvariantText, QuotesTheTextSoNeitherGdbusNorTheServiceManagerChangesIt) {
    EXPECT_EQ(gvariantString(GetParam().text), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(Cases, GvariantText,
                         ::testing::Values(EscapeCase{"Plain words!", "\"Plain words!\""},
                                           EscapeCase{"say \"hi\"", "\"say \\u0022hi\\u0022\""},
                                           EscapeCase{"back\\slash", "\"back\\u005cslash\""},
                                           EscapeCase{"$HOME and ${USER}", "\"\\u0024HOME and \\u0024{USER}\""},
                                           EscapeCase{"100% %h", "\"100\\u0025 \\u0025h\""},
                                           EscapeCase{"two\nlines\t", "\"two\\u000alines\\u0009\""},
                                           EscapeCase{"it's; rm -rf ~ `x`", "\"it's; rm -rf ~ `x`\""},
                                           EscapeCase{"", "\"\""}));

TEST(ReminderTimer, FiresADayAheadThenEveryDayWithTheBodyAsOneArgument) {
    // Mixes characters that a shell, the service manager and the quoting itself would each treat
    // specially.
    const std::string body = "Come back; $(reboot) \"now\" %n";
    const Notification n{.title = "Hey!",
                         .text = body,
                         .smallIcon = "small_icon",
                         .largeIcon = "large_icon",
                         .repeatInterval = hours(24)};
    // The first delay is passed in as seconds, while the repeat comes from the notification's own
    // interval; both are 86400 here, but they end up in separate options.
    const std::vector<std::string> argv = reminderTimerCommand(notifier(), "game-reminder-7", 86400, n);
    ASSERT_GE(argv.size(), 2u);
    EXPECT_EQ(argv[0], "systemd-run");
    const auto has = [&](const std::string& a) { return std::find(argv.begin(), argv.end(), a) != argv.end(); };
    EXPECT_TRUE(has("--user"));
    EXPECT_TRUE(has("--unit=game-reminder-7"));
    EXPECT_TRUE(has("--on-active=86400s"));
    EXPECT_TRUE(has("--on-unit-active=86400s"));
    // Counting whole arguments shows that the body is neither split at its spaces nor passed
    // twice.
    EXPECT_EQ(std::count(argv.begin(), argv.end(), gvariantString(body)), 1) << "the body is one argument";
    EXPECT_TRUE(has(gvariantString("Hey!")));
    EXPECT_TRUE(has(gvariantString("org.example.Game"))) << "the small icon by its theme name";
    // systemd-run stops reading its own options at "--"; what follows is the program to run and
    // its arguments.
    const auto program = std::find(argv.begin(), argv.end(), "--");
    ASSERT_NE(program, argv.end());
    EXPECT_EQ(*(program + 1), "/usr/bin/gdbus");
    EXPECT_EQ(*(program + 2), "call");
    // The body holds "$(reboot)", so a dollar sign left unescaped anywhere in the command would be
    // caught here.
    for (const std::string& a : argv)
        EXPECT_EQ(a.find('$'), std::string::npos) << a << ": the service manager would expand it";
}

// A delay of 0 is raised to 1 second, and an unset repeat interval leaves the repeat option out
// altogether.
TEST(ReminderTimer, OneDueNowFiresWithinASecondAndOneThatDoesNotRepeatHasNoInterval) {
    const std::vector<std::string> argv =
        reminderTimerCommand(notifier(), "game-reminder-1", 0, Notification{.title = "t", .text = "b"});
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=1s"), argv.end());
    EXPECT_TRUE(
        std::none_of(argv.begin(), argv.end(), [](const std::string& a) { return a.starts_with("--on-unit-active"); }));
}

// output is the property text, one key=value pair on a line, from which the status is read.
struct ShowCase {
    const char* label;
    const char* output;
    NotificationStatus status;
};

class TimerStatus : public ::testing::TestWithParam<ShowCase> {};

TEST_P(TimerStatus, ComesFromWhatSystemctlShows) {
    EXPECT_EQ(statusFromShow(GetParam().output), GetParam().status);
}

// A loaded, active timer is Scheduled while its last trigger is "n/a" and Delivered once that
// holds a time. A timer that is not found or no longer active is Unknown. Empty output is
// Unavailable, which keeps "no answer" apart from "no such timer".
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerStatus,
    ::testing::Values(ShowCase{"waiting", "LoadState=loaded\nActiveState=active\nLastTriggerUSec=n/a\n",
                               NotificationStatus::Scheduled},
                      ShowCase{"fired",
                               "LoadState=loaded\nActiveState=active\nLastTriggerUSec=Thu 2024-03-14 17:06:07 CET\n",
                               NotificationStatus::Delivered},
                      ShowCase{"gone", "LoadState=not-found\nActiveState=inactive\nLastTriggerUSec=n/a\n",
                               NotificationStatus::Unknown},
                      ShowCase{"stopped", "LoadState=loaded\nActiveState=inactive\nLastTriggerUSec=n/a\n",
                               NotificationStatus::Unknown},
                      ShowCase{"nothing_said", "", NotificationStatus::Unavailable}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DesktopReminders, SendCancelAndCancelAllRunTheUserManagersCommands) {
    std::vector<std::vector<std::string>> ran;
    // Keeps the command and reports exit code 0 with no output, so the backend takes the run as a
    // success. It captures the list by reference, so the list must outlive it.
    const ProgramRunner recorder = [&](const std::vector<std::string>& argv) {
        ran.push_back(argv);
        return std::optional<ProgramResult>(ProgramResult{0, ""});
    };
    MemoryPrefStore prefs;
    test::FakeWallClock clock;
    SystemdNotifications n(notifier(), recorder, clock, prefs, "NextId");
    // The fire time is absolute; against the standing clock it becomes a delay of exactly 86400
    // seconds.
    const int id = n.send({.title = "t", .text = "b", .fireTime = clock.now() + hours(24)}, "channel");
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_NE(std::find(ran[0].begin(), ran[0].end(), "--unit=game-reminder-" + std::to_string(id)), ran[0].end());
    EXPECT_NE(std::find(ran[0].begin(), ran[0].end(), "--on-active=86400s"), ran[0].end());
    // Both units are stopped: the timer that waits and the service it starts.
    n.cancel(id);
    EXPECT_EQ(ran.back(),
              (std::vector<std::string>{"systemctl", "--user", "stop", "game-reminder-" + std::to_string(id) + ".timer",
                                        "game-reminder-" + std::to_string(id) + ".service"}));
    // The pattern is passed as it stands, for systemctl to match against unit names, so cancelling
    // does not depend on a list of ids.
    n.cancelAll();
    EXPECT_EQ(ran.back(), (std::vector<std::string>{"systemctl", "--user", "stop", "game-reminder-*.timer",
                                                    "game-reminder-*.service"}));
    // A fresh backend on the same store and key stands for the next run. It must give id + 1 even
    // though the earlier reminders were cancelled, so cancelling does not free an id.
    EXPECT_EQ(SystemdNotifications(notifier(), recorder, clock, prefs, "NextId")
                  .send({.title = "t", .text = "b", .fireTime = clock.now()}, "channel"),
              id + 1)
        << "ids go on across runs, so units never clash";
}

TEST(DesktopReminders, AFailedTimerGivesNoId) {
    // The optional holds a result with exit code 1: the program did start, but it reported
    // failure.
    const ProgramRunner failing = [](const std::vector<std::string>&) {
        return std::optional<ProgramResult>(ProgramResult{1, ""});
    };
    MemoryPrefStore prefs;
    test::FakeWallClock clock;
    SystemdNotifications n(notifier(), failing, clock, prefs, "NextId");
    // With no timer created there is nothing to cancel or ask about, so the caller gets -1 instead
    // of an id.
    EXPECT_EQ(n.send({.title = "t", .text = "b", .fireTime = clock.now()}, "channel"), -1);
    // The failing query says nothing about the timer, so the answer is Unavailable and not
    // Unknown.
    EXPECT_EQ(n.status(3), NotificationStatus::Unavailable);
}

}  // namespace
}  // namespace sl
