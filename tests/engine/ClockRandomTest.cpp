/*
 * Checks calendar conversion, the replaceable clock and the seeded random numbers against fixed
 * expected values. Clock and Random keep their state in statics, so a test sets the time or seed
 * it needs first, and the clock test hands the system clock back when it is done.
 */
#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace dv;

namespace {

TEST(DateTimeTest, CivilDatesRoundTripThroughTicks) {
    struct Case {
        int y, m, d, h, min, s;
        int dayOfWeek;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1},         // the epoch of the tick count was a Monday
        {1970, 1, 1, 0, 0, 0, 4},      // Thursday
        {2000, 2, 29, 12, 30, 15, 2},  // a leap day, Tuesday
        {2024, 12, 31, 23, 59, 59, 2}, {2026, 12, 23, 2, 40, 0, 3},
    };
    for (const auto& c : cases) {
        auto t = DateTime::FromCivil(c.y, c.m, c.d, c.h, c.min, c.s);
        // FromCivil answers an empty optional for a date it refuses, so this must hold before t is
        // dereferenced below.
        ASSERT_TRUE(t) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t->year(), c.y);
        EXPECT_EQ(t->month(), c.m);
        EXPECT_EQ(t->day(), c.d);
        EXPECT_EQ(t->hour(), c.h);
        EXPECT_EQ(t->minute(), c.min);
        EXPECT_EQ(t->second(), c.s);
        EXPECT_EQ(t->dayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), *DateTime::FromCivil(1970, 1, 1));
    // One day is 24 * 60 * 60 * 1000 milliseconds.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 2)->toUnixMilliseconds(), 86'400'000);
}

TEST(DateTimeTest, RefusesImpossibleDatesAndParsesOnlyTheDateForm) {
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 24));
    EXPECT_EQ(DateTime::ParseDate("2024-03-15")->toDateString(), "2024-03-15");
    // Missing zero padding, other separators, a day the month lacks, letters and a trailing space
    // are each refused.
    for (const char* bad : {"", "2024-3-15", "2024/03/15", "2024-02-30", "abcd-ef-gh", "2024-03-15 "}) {
        EXPECT_FALSE(DateTime::ParseDate(bad)) << bad;
    }
    EXPECT_EQ(DateTime::FromCivil(2024, 12, 31, 23, 0)->addHours(1).toString(), "2025-01-01 00:00:00");
}

TEST(ClockTest, AFixedClockMovesOnlyWhenAdvancedAndKeepsItsOffset) {
    auto utc = *DateTime::FromCivil(2024, 12, 31, 23, 30);
    // The offset is in minutes: 540 turns 23:30 UTC into 08:30 local time on the next day.
    Clock::SetFixed(utc, 9 * 60);
    EXPECT_EQ(Clock::UtcNow(), utc);
    EXPECT_EQ(Clock::Now().toDateString(), "2025-01-01");  // already tomorrow at UTC+9
    // Advance counts seconds, so UTC goes from 23:30 to 00:30 and reaches the new year too.
    Clock::Advance(3600);
    EXPECT_EQ(Clock::UtcNow().toDateString(), "2025-01-01");
    // The fixed time would otherwise stay in force for later tests in the same process.
    Clock::UseSystemClock();
    EXPECT_FALSE(Clock::isFixed());
}

TEST(RandomTest, IntegerRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // All of 0, 1 and 2 must turn up, which the bounds checks alone would not show.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range answers its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(0.1f, 0.3f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.3f);
        Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.sqrLength(), 1.0f);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
    Random::Seed(42);
    int a = Random::Range(0, 1000000);
    float b = Random::Value();
    // Seeding again restarts the sequence, so the draws must be repeated in the same order to
    // match.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
}

}  // namespace
