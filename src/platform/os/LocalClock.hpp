#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl {

/// A day of the civil (proleptic Gregorian) calendar.
struct CivilDate {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to the month's length
    bool operator==(const CivilDate&) const = default;
};

/// A local date and time of day as a wall clock shows it, with no time zone attached.
struct LocalDateTime {
    CivilDate date;
    int hour = 0;    ///< 0 to 23
    int minute = 0;  ///< 0 to 59
    int second = 0;  ///< 0 to 59
    bool operator==(const LocalDateTime&) const = default;
};

/// The number of days in `month` of `year`.
int daysInMonth(int year, int month);
/// True when `date` names a day that exists.
bool isValid(const CivilDate& date);
/// Days from 1970-01-01 to `date`, negative before it.
long long daysSinceEpoch(const CivilDate& date);
/// The date `days` days after 1970-01-01.
CivilDate dateFromDays(long long days);
/// Days from `from` to `to`: 1 for consecutive dates, negative when `to` comes first.
long long daysBetween(const CivilDate& from, const CivilDate& to);
/// The day of the year of `date`, 1 to 366.
int dayOfYear(const CivilDate& date);
/// The latest date not after `today` whose day of the year is `day` (1 to 366), or nothing for a
/// day outside that range.
std::optional<CivilDate> latestDateWithDayOfYear(int day, const CivilDate& today);
/// Seconds from `now` to the next local midnight: 86400 at 00:00:00, 1 at 23:59:59.
int secondsToNextMidnight(const LocalDateTime& now);
/// `at` moved on by `seconds` (0 or more), across days, months and years.
LocalDateTime advancedBy(const LocalDateTime& at, long long seconds);

/// "YYYY-MM-DD".
std::string formatDate(const CivilDate& date);
/// A date written "YYYY-MM-DD" that exists, or nothing.
std::optional<CivilDate> parseDate(std::string_view text);
/// A local date and time written "YYYY-MM-DDTHH:MM:SS" that exists, or nothing with the reason in
/// `why` (when given): a wrong shape, a month or day that does not exist, a time past 23:59:59.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view text, std::string* why = nullptr);

/// The local date and time the game reads: the system's, or one that was set (for tests and a
/// player's own checks), which then runs on with the engine's unscaled clock.
class LocalClock {
public:
    /// From now on the clock reads `at` when the engine's unscaled clock reads `unscaledNow`.
    void set(const LocalDateTime& at, double unscaledNow);
    /// The local date and time when the engine's unscaled clock reads `unscaledNow`; the
    /// system's own in its time zone until `set` is called.
    LocalDateTime now(double unscaledNow) const;
    /// The system's local date and time.
    static LocalDateTime systemNow();

private:
    std::optional<LocalDateTime> setAt_;
    double setWhen_ = 0.0;
};

}  // namespace sl
