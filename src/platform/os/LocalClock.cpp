/*
 * Converts between calendar dates, day numbers and text, and tells the local time. Date arithmetic
 * goes through a day number counted from 1970-01-01: `daysSinceEpoch` and `dateFromDays` undo each
 * other, and the functions for differences, days of the year and moving a time on are built on
 * that pair. A `LocalClock` reads the system's time until `set` is called; from then on it works
 * out each reading from the set time and the engine seconds elapsed since.
 */
#include "platform/os/LocalClock.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace sl {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
// 400 years of 365 days plus 97 leap days.
constexpr int kDaysPer400Years = 146097;
// Days from 0000-03-01 to 1970-01-01 in a calendar whose years begin in March (leap days last).
constexpr long long kEpochShift = 719468;

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A run of exactly `count` decimal digits at `at`, or -1.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    // The length is checked before any character is read, so a short text gives -1.
    if (at + count > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days, a month out of range can hold no valid day, and the table is not indexed
    // outside its bounds.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeap(year) ? 29 : kLengths[static_cast<std::size_t>(month - 1)];
}

bool isValid(const CivilDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

// Counting years from March puts the leap day at the end of a year, so a year's days follow from
// its month by a linear formula and the 400-year cycle repeats exactly.
long long daysSinceEpoch(const CivilDate& date) {
    // January and February belong to the year that began the March before. 1970-01-01 thus has y =
    // 1969, era 4, year 369 and day 306 of that year; 4 * 146097 + 135080 - 719468 gives 0.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // falls in era -1 as its year 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long monthFromMarch = (date.month + 9) % 12;
    // (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31 for April, 61 for
    // May.
    const long long dayOfYearFromMarch = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYearFromMarch;
    return era * kDaysPer400Years + dayOfEra - kEpochShift;
}

CivilDate dateFromDays(long long days) {
    const long long z = days + kEpochShift;
    const long long era = (z >= 0 ? z : z - (kDaysPer400Years - 1)) / kDaysPer400Years;
    const long long dayOfEra = z - era * kDaysPer400Years;
    // The corrections take out leap days before dividing by 365. Day 1460 is the leap day that
    // ends year 3: 1460 / 365 would give 4, but (1460 - 1) / 365 gives 3.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYearFromMarch = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverse of the month formula in `daysSinceEpoch`: day 30 gives 152 / 153 = 0, still March,
    // and day 31 gives 157 / 153 = 1, April.
    const long long monthFromMarch = (5 * dayOfYearFromMarch + 2) / 153;
    const int day = static_cast<int>(dayOfYearFromMarch - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

long long daysBetween(const CivilDate& from, const CivilDate& to) {
    return daysSinceEpoch(to) - daysSinceEpoch(from);
}

int dayOfYear(const CivilDate& date) {
    return static_cast<int>(daysBetween({date.year, 1, 1}, date)) + 1;
}

std::optional<CivilDate> latestDateWithDayOfYear(int day, const CivilDate& today) {
    if (day < 1 || day > 366) return std::nullopt;
    // Day 366 exists only in leap years, at most eight years apart (1896 to 1904).
    for (int year = today.year; year >= today.year - 8; --year) {
        const int length = isLeap(year) ? 366 : 365;
        if (day > length) continue;
        const CivilDate date = dateFromDays(daysSinceEpoch({year, 1, 1}) + day - 1);
        // This year's match may still lie ahead, and then an earlier year answers: day 366 asked
        // on 1904-03-01 gives 1896-12-31, the last year the loop tries.
        if (daysBetween(date, today) >= 0) return date;
    }
    return std::nullopt;
}

int secondsToNextMidnight(const LocalDateTime& now) {
    return kSecondsPerDay - (now.hour * 3600 + now.minute * 60 + now.second);
}

LocalDateTime advancedBy(const LocalDateTime& at, long long seconds) {
    // The sum must not be negative, since % would then give a negative time of day. 23:59:59 plus
    // 2 seconds is 86401: one day and 00:00:01.
    const long long total = at.hour * 3600LL + at.minute * 60LL + at.second + seconds;
    const long long days = total / kSecondsPerDay;
    const long long rest = total % kSecondsPerDay;
    LocalDateTime out;
    out.date = dateFromDays(daysSinceEpoch(at.date) + days);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::string formatDate(const CivilDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CivilDate> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const CivilDate date{digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)};
    // A bad month or day reads as -1 and fails `isValid`, which puts no limit on the year, so the
    // year is tested here.
    if (date.year < 0 || !isValid(date)) return std::nullopt;
    return date;
}

std::optional<LocalDateTime> parseLocalDateTime(std::string_view text, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<LocalDateTime> {
        if (why) *why = "\"" + std::string(text) + "\" " + reason;
        return std::nullopt;
    };
    if (text.size() != 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return refuse("is not a local date and time of the form YYYY-MM-DDTHH:MM:SS");
    const std::optional<CivilDate> date = parseDate(text.substr(0, 10));
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    // The date's digits are read again to choose the message: letters get the one about the form,
    // while 2023-02-30 passes on to the one about the day.
    if (digits(text, 0, 4) < 0 || digits(text, 5, 2) < 0 || digits(text, 8, 2) < 0 || hour < 0 || minute < 0 ||
        second < 0)
        return refuse("is not a local date and time of the form YYYY-MM-DDTHH:MM:SS");
    if (!date) return refuse("names a day that does not exist");
    if (hour > 23 || minute > 59 || second > 59) return refuse("names a time of day outside 00:00:00 to 23:59:59");
    return LocalDateTime{*date, hour, minute, second};
}

void LocalClock::set(const LocalDateTime& at, double unscaledNow) {
    setAt_ = at;
    setWhen_ = unscaledNow;
}

LocalDateTime LocalClock::now(double unscaledNow) const {
    if (!setAt_) return systemNow();
    // An engine clock that reads earlier than at `set` counts as no time elapsed, which keeps
    // `advancedBy` within its range.
    const double elapsed = std::max(0.0, unscaledNow - setWhen_);
    return advancedBy(*setAt_, static_cast<long long>(std::floor(elapsed)));
}

LocalDateTime LocalClock::systemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // `tm` counts years from 1900 and months from 0, hence the additions below.
    localtime_r(&now, &local);
    // A leap second reads as the last second of its minute.
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            local.tm_hour,
            local.tm_min,
            std::min(local.tm_sec, 59)};
}

}  // namespace sl
