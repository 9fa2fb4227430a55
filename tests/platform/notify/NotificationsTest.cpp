// The profile's notifications: a schedule that outlasts the run, read back as each notification's
// status by the time on the wall.

#include <gtest/gtest.h>

#include "FakeWallClock.hpp"
#include "platform/notify/ProfileNotifications.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The store and the clock outlive the backends that make() returns, so a second make() on the same
// fixture stands for the next run of the program.
class StoredNotifications : public ::testing::Test {
protected:
    // The fire time is fixed from the clock at the moment of the call; advancing the clock later
    // brings it nearer. Without a repeat interval the notification fires once.
    Notification at(seconds fromNow, std::optional<seconds> repeat = std::nullopt) {
        return {.title = "Title", .text = "Body", .fireTime = clock_.now() + fromNow, .repeatInterval = repeat};
    }
    ProfileNotifications make() { return ProfileNotifications(prefs_, {"Schedule", "NextId"}, clock_); }

    MemoryPrefStore prefs_;
    test::FakeWallClock clock_;
};

// firesIn counts from the send and waited is how far the clock then moves; the status turns to
// Delivered once waited reaches firesIn.
struct StatusCase {
    const char* label;
    seconds firesIn;
    seconds waited;
    NotificationStatus status;
};

class StatusByTime : public StoredNotifications, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusByTime, IsScheduledUntilItsFirstFiringAndDeliveredFromThen) {
    const StatusCase& c = GetParam();
    ProfileNotifications n = make();
    const int id = n.send(at(c.firesIn), "channel");
    // Moving the clock does not notify the backend, so the status has to come from comparing times
    // when it is asked for.
    clock_.advance(c.waited);
    EXPECT_EQ(n.status(id), c.status);
}

// The last two cases pin the boundary: after 86399 of 86400 seconds it is still Scheduled, at
// 86400 it is Delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusByTime,
    ::testing::Values(StatusCase{"due_at_once", seconds(0), seconds(0), NotificationStatus::Delivered},
                      StatusCase{"a_day_ahead", hours(24), hours(23), NotificationStatus::Scheduled},
                      StatusCase{"a_second_short", hours(24), hours(24) - seconds(1), NotificationStatus::Scheduled},
                      StatusCase{"on_the_second", hours(24), hours(24), NotificationStatus::Delivered}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoredNotifications, TheScheduleOutlastsTheBackendAndIdsNeverRepeat) {
    int first = 0;
    {
        // This backend is destroyed at the end of the block, so what the next one knows can come
        // only from the store.
        ProfileNotifications n = make();
        first = n.send(at(hours(24)), "channel");
    }
    ProfileNotifications later = make();
    EXPECT_EQ(later.status(first), NotificationStatus::Scheduled);
    const int second = later.send(at(hours(1)), "channel");
    EXPECT_NE(second, first);
    later.cancel(first);
    EXPECT_EQ(later.status(first), NotificationStatus::Unknown);
    EXPECT_EQ(later.status(second), NotificationStatus::Scheduled);
    EXPECT_EQ(later.status(second + 100), NotificationStatus::Unknown) << "an id never given";
}

TEST_F(StoredNotifications, ClearingTheShownKeepsRepeatingOnesAndCancellingAllLeavesNothing) {
    ProfileNotifications n = make();
    const int shownOnce = n.send(at(seconds(0)), "channel");
    const int shownRepeating = n.send(at(seconds(0), hours(24)), "channel");
    const int ahead = n.send(at(hours(24)), "channel");
    // Drops the one-off that has fired. The repeating one has also fired but has more firings to
    // come, so it stays, as does the one still ahead.
    n.cancelAllDisplayed();
    EXPECT_EQ(n.status(shownOnce), NotificationStatus::Unknown);
    EXPECT_EQ(n.status(shownRepeating), NotificationStatus::Delivered);
    EXPECT_EQ(n.status(ahead), NotificationStatus::Scheduled);
    n.cancelAll();
    EXPECT_TRUE(n.pending().empty());
}

TEST_F(StoredNotifications, AnUpdateReplacesTheContentUnderTheSameId) {
    ProfileNotifications n = make();
    const int id = n.send(at(hours(24)), "channel");
    Notification changed = at(hours(2), hours(2));
    changed.text = "Other body";
    n.update(id, changed, "channel");
    // One entry shows that the update replaced the old one instead of adding to it, and the
    // assertion guards the indexing below.
    ASSERT_EQ(n.pending().size(), 1u);
    EXPECT_EQ(n.pending()[0].id, id);
    EXPECT_EQ(n.pending()[0].text, "Other body");
    // The interval is kept in whole seconds: 2 hours is 7200.
    EXPECT_EQ(n.pending()[0].repeatSeconds, 7200);
}

TEST_F(StoredNotifications, AnUnreadableScheduleReadsAsEmpty) {
    // Written under the same key that make() passes, before the backend exists. Reading it must
    // not throw, and a later send must still work.
    prefs_.setString("Schedule", "{not json");
    ProfileNotifications n = make();
    EXPECT_TRUE(n.pending().empty());
    const int id = n.send(at(hours(1)), "channel");
    EXPECT_EQ(n.status(id), NotificationStatus::Scheduled);
}

}  // namespace
}  // namespace sl
