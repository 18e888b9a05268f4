/*
 * Checks how stars and level turn a character's base values into play stats and upgrade prices.
 * The calls take a character and a level and the tests share no state, so each table row stands
 * alone.
 */
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterStats.hpp"

#include <gtest/gtest.h>

namespace {

// The defaults are the base the expected stats build on: damage 10 becomes 11 at level 1, and
// critical 5 becomes 16.5.
BallSkinData Character(int star, int damage = 10, float critical = 5, float criticalDamage = 1.5f,
                       int balls = 1) {
    BallSkinData c;
    c.Star = star;
    c.Damage = damage;
    c.Critical = critical;
    c.CriticalDamage = criticalDamage;
    c.BallCount = balls;
    return c;
}

struct StatCase {
    const char* what;
    int star;
    int level;
    int attack;
    float criticalRate;
    float criticalDamage;
    int balls;
    bool maxed;
};

TEST(CharacterStats, LevelsTurnIntoThePlayStats) {
    // One star tops out at level 4, where critical damage gains 0.1 and one ball is added. Above
    // the top the ball bonus is gone, though attack keeps rising.
    const StatCase cases[] = {
        {"1 star at level 1", 1, 1, 11, 16.5f, 1.5f, 1, false},
        {"1 star at the top", 1, 4, 16, 21.0f, 1.6f, 2, true},
        {"a level stored above the top: bonus damage, no bonus ball", 1, 6, 19, 24.0f, 1.6f, 1, true},
        {"0 stars: at the top from the start", 0, 1, 11, 16.5f, 1.6f, 1, true},
        {"3 stars halfway", 3, 6, 19, 24.0f, 1.5f, 1, false},
    };
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BallSkinData character = Character(c.star);
        EXPECT_EQ(CharacterStats::Attack(character, c.level), c.attack);
        EXPECT_FLOAT_EQ(CharacterStats::CriticalRate(character, c.level), c.criticalRate);
        EXPECT_FLOAT_EQ(CharacterStats::CriticalDamage(character, c.level), c.criticalDamage);
        EXPECT_EQ(CharacterStats::Balls(character, c.level), c.balls);
        EXPECT_EQ(CharacterStats::IsMaxed(character, c.level), c.maxed);
    }
}

// The cap holds at both levels, so level 20 gives no more than level 1.
TEST(CharacterStats, CriticalRateStopsAtOneHundred) {
    const BallSkinData character = Character(5, 10, 95);
    EXPECT_FLOAT_EQ(CharacterStats::CriticalRate(character, 1), 100.0f);
    EXPECT_FLOAT_EQ(CharacterStats::CriticalRate(character, 20), 100.0f);
}

TEST(CharacterStats, UpgradePricesInFloatArithmetic) {
    struct PriceCase {
        int star;
        int level;
        int coins;
        bool last;
    };
    // The prices fit 500 x stars x (level x 0.1 + 1), cut to a whole number: 500 x 3 x 1.2 = 1800.
    const PriceCase cases[] = {
        {1, 1, 550, false},
        {1, 2, 600, false},
        {1, 3, 0, true},
        // 1949, not 1950: (3 x 0.1 + 1) is a hair under 1.3 in 32-bit floats.
        {3, 1, 1650, false},
        {3, 2, 1800, false},
        {3, 3, 1949, false},
        {3, 4, 2100, false},
        {3, 11, 0, true},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.star << " stars at level " << c.level);
        const BallSkinData character = Character(c.star);
        EXPECT_EQ(CharacterStats::IsLastUpgrade(character, c.level), c.last);
        // The last upgrade has no coin price to compare, so the 0 in those rows is not checked.
        if (!c.last) {
            EXPECT_EQ(CharacterStats::UpgradeCoinPrice(character, c.level), c.coins);
        }
    }
}

}  // namespace
