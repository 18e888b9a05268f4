#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dv {

// A calendar date-time counted in ticks of 100 ns since 0001-01-01 00:00, the count the game stores.
// Plain value: UTC or local is the caller's to know (Clock::UtcNow vs Clock::Now).
struct DateTime {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    std::int64_t ticks = 0;

    static DateTime FromTicks(std::int64_t ticks) { return DateTime{ticks}; }
    // Month 1..12, day 1..31. Invalid dates answer nullopt.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    // Unix milliseconds <-> ticks.
    static DateTime FromUnixMilliseconds(std::int64_t ms);
    std::int64_t toUnixMilliseconds() const;
    // Parses exactly "yyyy-MM-dd".
    static std::optional<DateTime> ParseDate(std::string_view text);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    // 0 = Sunday.
    int dayOfWeek() const;
    DateTime date() const { return DateTime{ticks - ticks % kTicksPerDay}; }

    DateTime addTicks(std::int64_t t) const { return DateTime{ticks + t}; }
    DateTime addSeconds(double s) const {
        return DateTime{ticks + static_cast<std::int64_t>(s * kTicksPerSecond)};
    }
    DateTime addMinutes(double m) const { return addSeconds(m * 60); }
    DateTime addHours(double h) const { return addSeconds(h * 3600); }
    DateTime addDays(int days) const { return DateTime{ticks + days * kTicksPerDay}; }

    // "yyyy-MM-dd".
    std::string toDateString() const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string toString() const;

    auto operator<=>(const DateTime&) const = default;
};

// Seconds between two date-times (b - a).
inline double SecondsBetween(DateTime a, DateTime b) {
    return static_cast<double>(b.ticks - a.ticks) / DateTime::kTicksPerSecond;
}

// The one wall clock of the game. Tests fix it and move it; the running game reads the system clock.
class Clock {
  public:
    static DateTime UtcNow();
    // Local time: UTC plus the local offset (the system's, or the one a test set).
    static DateTime Now();
    static std::int64_t localOffsetMinutes();

    // Fixes the clock at `utc` with the given local offset; it stays there until moved.
    static void SetFixed(DateTime utc, int localOffsetMinutes = 0);
    static void Advance(double seconds);
    static void UseSystemClock();
    static bool isFixed();
};

}  // namespace dv
