/*
 * Checks local date and time handling through tables of cases: parsing text into a date and time,
 * turning dates into day counts and back, finding a date by its day of the year, and a clock that
 * runs on from a set moment. The calendar checks pass dates in by hand, and the clock is given the
 * engine's time as a plain number, so no result here depends on the machine's own clock. The table
 * tests loop over their rows and put the inputs in the failure message, which tells the failing
 * row apart.
 */
#include "platform/os/LocalClock.hpp"

#include <gtest/gtest.h>

#include <string>

namespace sl {
namespace {

struct ParseCase {
    const char* text;
    const char* refusal;  ///< a piece of the reason, or null when the text is accepted
};

TEST(LocalClockParse, AcceptsRealDatesAndTimesAndRefusesTheRestWithTheReason) {
    const ParseCase cases[] = {
        {"2026-12-31T23:59:50", nullptr},
        {"2024-02-29T00:00:00", nullptr},  // a leap day
        {"2026-13-01T10:00:00", "does not exist"},
        {"2026-02-31T10:00:00", "does not exist"},
        {"2025-02-29T10:00:00", "does not exist"},  // no leap day that year
        {"2026-04-31T10:00:00", "does not exist"},
        {"2026-00-10T10:00:00", "does not exist"},
        {"2026-12-31T24:00:00", "outside 00:00:00 to 23:59:59"},
        {"2026-12-31T23:60:00", "outside 00:00:00 to 23:59:59"},
        {"2026-12-31 23:59:50", "of the form"},
        {"2026-12-31T23:59", "of the form"},
        {"2026-1-31T23:59:50", "of the form"},
        {"2026-12-31T23:59:5x", "of the form"},
        {"", "of the form"},
    };
    for (const ParseCase& c : cases) {
        std::string why;
        const auto parsed = parseLocalDateTime(c.text, &why);
        // An accepted row stops here, because the checks below look into a reason that exists for
        // refused text.
        if (!c.refusal) {
            EXPECT_TRUE(parsed.has_value()) << c.text << ": " << why;
            continue;
        }
        EXPECT_FALSE(parsed.has_value()) << c.text;
        // The reason is searched for a piece of its wording, so the rest of the sentence may
        // change without breaking the row.
        EXPECT_NE(why.find(c.refusal), std::string::npos) << c.text << ": " << why;
        EXPECT_NE(why.find(std::string("\"") + c.text + "\""), std::string::npos) << "the reason quotes the value";
    }
    // The second argument may be left out by callers who don't need the reason. This also checks
    // the parsed fields themselves, which the loop above doesn't look at.
    EXPECT_EQ(parseLocalDateTime("2026-12-31T23:59:50"), (LocalDateTime{{2026, 12, 31}, 23, 59, 50}));
}

struct SpanCase {
    CivilDate from;
    CivilDate to;
    // Signed, counted from `from` to `to`: negative when `to` is the earlier date.
    long long days;
};

TEST(LocalClockCalendar, CountsDaysBetweenDatesAcrossMonthsYearsAndLeapDays) {
    const SpanCase cases[] = {
        {{2026, 5, 1}, {2026, 5, 1}, 0},   {{2026, 5, 1}, {2026, 5, 4}, 3},
        {{2026, 12, 31}, {2027, 1, 1}, 1},                                    // the turn of a year
        {{2026, 12, 29}, {2027, 1, 3}, 5}, {{2024, 2, 28}, {2024, 3, 1}, 2},  // through a leap day
        {{2100, 2, 28}, {2100, 3, 1}, 1},                                     // a century without one
        {{2000, 2, 28}, {2000, 3, 1}, 2},                                     // a fourth century with one
        {{2026, 5, 4}, {2026, 5, 1}, -3},                                     // a clock set back
        {{1969, 12, 31}, {1970, 1, 1}, 1},
    };
    for (const SpanCase& c : cases) {
        EXPECT_EQ(daysBetween(c.from, c.to), c.days) << formatDate(c.from) << " to " << formatDate(c.to);
        // Day counts and dates must be exact inverses. The row starting at 1969-12-31 takes this
        // through a day before the epoch, where rounding toward zero would go wrong.
        EXPECT_EQ(dateFromDays(daysSinceEpoch(c.from)), c.from) << formatDate(c.from);
    }
    // Days of the year count from 1, so the last day is 365, or 366 in a leap year.
    EXPECT_EQ(dayOfYear({2026, 1, 1}), 1);
    EXPECT_EQ(dayOfYear({2026, 12, 31}), 365);
    EXPECT_EQ(dayOfYear({2024, 12, 31}), 366);
}

struct DayOfYearCase {
    int day;
    CivilDate today;
    std::optional<CivilDate> latest;
};

TEST(LocalClockCalendar, FindsTheLatestDateWithADayOfTheYearNotAfterToday) {
    // Day 120 of 2026 is April 30, since January to April have 31 + 28 + 31 + 30 days. In 2024 the
    // leap day shifts the count, so day 60 is February 29. Days outside 1 to 366 belong to no year
    // and give no date.
    const DayOfYearCase cases[] = {
        {120, {2026, 6, 1}, CivilDate{2026, 4, 30}},
        {152, {2026, 6, 1}, CivilDate{2026, 6, 1}},    // today itself
        {365, {2027, 1, 3}, CivilDate{2026, 12, 31}},  // last year's
        {366, {2027, 1, 3}, CivilDate{2024, 12, 31}},  // the last year that had a day 366
        {60, {2024, 3, 1}, CivilDate{2024, 2, 29}},
        {0, {2026, 6, 1}, std::nullopt},
        {367, {2026, 6, 1}, std::nullopt},
    };
    for (const DayOfYearCase& c : cases)
        EXPECT_EQ(latestDateWithDayOfYear(c.day, c.today), c.latest) << c.day << " before " << formatDate(c.today);
}

TEST(LocalClockCalendar, MeasuresTheSpanToTheNextMidnight) {
    // From 21:59:50 there are 10 seconds to 22:00:00 and two hours more, 7210 in all. Midnight
    // itself counts a whole day, not zero.
    EXPECT_EQ(secondsToNextMidnight({{2026, 5, 1}, 21, 59, 50}), 2 * 3600 + 10);
    EXPECT_EQ(secondsToNextMidnight({{2026, 5, 1}, 0, 0, 0}), 24 * 3600);
    EXPECT_EQ(secondsToNextMidnight({{2026, 5, 1}, 23, 59, 59}), 1);
}

TEST(LocalClockTest, ASetClockRunsOnWithTheEnginesClockIntoTheNextYear) {
    LocalClock clock;
    // Ties the wall time to engine time 100.0; later readings add the engine seconds passed since
    // then.
    clock.set({{2026, 12, 31}, 23, 59, 50}, 100.0);
    EXPECT_EQ(clock.now(100.0), (LocalDateTime{{2026, 12, 31}, 23, 59, 50}));
    // 9.9 seconds on, the clock still shows second 59: fractions are cut off, not rounded, so the
    // new year starts exactly at 110.0.
    EXPECT_EQ(clock.now(109.9), (LocalDateTime{{2026, 12, 31}, 23, 59, 59}));
    EXPECT_EQ(clock.now(110.0), (LocalDateTime{{2027, 1, 1}, 0, 0, 0}));
    EXPECT_EQ(clock.now(110.0 + 86400.0 + 61.0), (LocalDateTime{{2027, 1, 2}, 0, 1, 1}));
}

TEST(LocalClockTest, DatesRoundTripThroughTheirStoredForm) {
    EXPECT_EQ(formatDate({2027, 1, 3}), "2027-01-03");
    EXPECT_EQ(parseDate("2027-01-03"), (CivilDate{2027, 1, 3}));
    EXPECT_EQ(parseDate("2027-02-30"), std::nullopt);
    EXPECT_EQ(parseDate("2027-1-3"), std::nullopt);
}

}  // namespace
}  // namespace sl
