/*
 * Converts between tick counts and calendar dates, and supplies the current time from the system
 * or from a fixed value. Ticks are split into a day number and a time of day, and the day number
 * is shifted to the 1970 epoch for the calendar arithmetic. Clock keeps one shared state without a
 * lock; while it is fixed, both the time and the local offset come from there.
 */
#include "engine/core/Clock.hpp"

#include <cstdio>
#include <ctime>

namespace dv {

namespace {

// Days from 0001-01-01 (proleptic Gregorian), after Howard Hinnant's civil-date algorithms.
constexpr std::int64_t kDaysFrom0001ToUnixEpoch = 719162;

// Counts years from March, so the leap day falls at the end and January and February belong to the
// year before. Whole 400-year eras have 146097 days each. For 1970-01-01: y = 1969, era = 4, yoe =
// 369, doy = 306, doe = 135080, and 4 * 146097 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;  // days since 1970-01-01
}

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

// The inverse of DaysFromCivil. Day 59 becomes 719527, so era = 4, doe = 135139, yoe = 370 and doy
// = 0, which is 1970-03-01. The year goes up by one for January and February to undo the March
// start.
Civil CivilFromDays(std::int64_t z) {  // z: days since 1970-01-01
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {y + (m <= 2), m, d};
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1..12, as it indexes the table directly.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Rounds down for negative counts too: tick -1 lies in day -1, where plain division would give day
// 0.
std::int64_t DaysSince0001(std::int64_t ticks) {
    return ticks >= 0 ? ticks / DateTime::kTicksPerDay
                      : (ticks - DateTime::kTicksPerDay + 1) / DateTime::kTicksPerDay;
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(DaysSince0001(ticks) - kDaysFrom0001ToUnixEpoch);
}

// Because the day is rounded down, the result stays within 0..kTicksPerDay - 1 even for negative
// ticks.
std::int64_t TimeOfDayTicks(std::int64_t ticks) {
    return ticks - DaysSince0001(ticks) * DateTime::kTicksPerDay;
}

struct ClockState {
    bool fixed = false;
    DateTime fixedUtc{};
    std::int64_t fixedOffsetMinutes = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // The month is tested before DaysInMonth is called, so that the table lookup stays in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                        kDaysFrom0001ToUnixEpoch;
    return DateTime{days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                    second * kTicksPerSecond + millisecond * kTicksPerMillisecond};
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    return DateTime{kDaysFrom0001ToUnixEpoch * kTicksPerDay + ms * kTicksPerMillisecond};
}

// Anything below a whole millisecond is dropped, rounding toward zero.
std::int64_t DateTime::toUnixMilliseconds() const {
    return (ticks - kDaysFrom0001ToUnixEpoch * kTicksPerDay) / kTicksPerMillisecond;
}

// Accepts digits only, with no signs or spaces. Text such as 2023-02-29 has the right shape but is
// refused by FromCivil.
std::optional<DateTime> DateTime::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, m, d;
    if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return std::nullopt;
    return FromCivil(y, m, d);
}

int DateTime::year() const {
    return static_cast<int>(CivilOf(ticks).year);
}
int DateTime::month() const {
    return static_cast<int>(CivilOf(ticks).month);
}
int DateTime::day() const {
    return static_cast<int>(CivilOf(ticks).day);
}
int DateTime::hour() const {
    return static_cast<int>(TimeOfDayTicks(ticks) / kTicksPerHour);
}
// Counts the minutes since midnight and keeps the rest of the hour: 13:45 is minute 825, and 825 %
// 60 = 45.
int DateTime::minute() const {
    return static_cast<int>(TimeOfDayTicks(ticks) / kTicksPerMinute % 60);
}
int DateTime::second() const {
    return static_cast<int>(TimeOfDayTicks(ticks) / kTicksPerSecond % 60);
}
int DateTime::millisecond() const {
    return static_cast<int>(TimeOfDayTicks(ticks) / kTicksPerMillisecond % 1000);
}
int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DaysSince0001(ticks) + 1) % 7);
}

std::string DateTime::toDateString() const {
    auto c = CivilOf(ticks);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(c.year), c.month, c.day);
    return buf;
}

std::string DateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", toDateString().c_str(), hour(), minute(), second());
    return buf;
}

DateTime Clock::UtcNow() {
    auto& s = state();
    if (s.fixed) return s.fixedUtc;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return DateTime::FromUnixMilliseconds(ms);
}

// Asked anew on each call, so a daylight-saving change shows up while the program runs. tm_gmtoff
// is in seconds east of UTC.
std::int64_t Clock::localOffsetMinutes() {
    auto& s = state();
    if (s.fixed) return s.fixedOffsetMinutes;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff / 60;
}

DateTime Clock::Now() {
    return UtcNow().addTicks(localOffsetMinutes() * DateTime::kTicksPerMinute);
}

void Clock::SetFixed(DateTime utc, int localOffsetMinutes) {
    auto& s = state();
    s.fixed = true;
    s.fixedUtc = utc;
    s.fixedOffsetMinutes = localOffsetMinutes;
}

// A running clock is first frozen at the present time and offset, so it no longer follows the
// system afterwards. Negative seconds move it back.
void Clock::Advance(double seconds) {
    auto& s = state();
    if (!s.fixed) SetFixed(UtcNow(), static_cast<int>(localOffsetMinutes()));
    s.fixedUtc = s.fixedUtc.addSeconds(seconds);
}

void Clock::UseSystemClock() {
    state().fixed = false;
}

bool Clock::isFixed() {
    return state().fixed;
}

}  // namespace dv
