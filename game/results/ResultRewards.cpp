/*
 * Turns one run's counts into experience and coins by weighted sums, holding no state between
 * calls.
 */
#include "game/results/ResultRewards.hpp"

namespace {
constexpr float kExpPerTurn = 4;
constexpr float kExpPerScore = 0.04f;
constexpr float kExpPerLucky = 9;
constexpr float kExpPerAllClear = 9;
constexpr float kExpOfLevel = 0.2f;
constexpr float kCoinPerScore = 0.002f;
constexpr float kCoinPerTurn = 1;
constexpr float kCoinPerLucky = 5;
constexpr float kCoinPerAllClear = 5;
constexpr float kCoinBase = 500;
constexpr float kBossFactor = 2;
constexpr int kFirstClearGems = 25;
constexpr int kBossFirstClearGems = 50;
}  // namespace

ResultRewards ComputeResultRewards(int turn, int score, int luckyBonus, int allClear, float maxExp,
                                   int brokenBlocks, bool bossStage) {
    ResultRewards r;
    // Leaves every amount at zero and none at true, so even the flat 500 coins and the level share
    // are not paid.
    if (brokenBlocks < 1) return r;
    r.none = false;
    const float t = static_cast<float>(turn);
    const float s = static_cast<float>(score);
    const float k = static_cast<float>(luckyBonus);
    const float a = static_cast<float>(allClear);
    r.turnExp = t * kExpPerTurn;
    r.scoreExp = s * kExpPerScore;
    r.luckyExp = k * kExpPerLucky;
    r.allClearExp = a * kExpPerAllClear;
    r.levelExp = maxExp * kExpOfLevel;
    float exp = r.turnExp + r.scoreExp + r.luckyExp + r.allClearExp + r.levelExp;
    float coin = s * kCoinPerScore + t * kCoinPerTurn + k * kCoinPerLucky + a * kCoinPerAllClear + kCoinBase;
    // Only the totals double; the five term fields keep their plain values, so on a boss stage
    // they add up to half of exp.
    if (bossStage) {
        exp *= kBossFactor;
        coin *= kBossFactor;
    }
    r.exp = exp;
    // Truncating after the doubling keeps the half coins: 10 turns and a score of 250 give 510.5,
    // so a boss stage pays 1021, not 1020.
    r.coin = static_cast<int>(coin);
    return r;
}

int FirstClearGems(bool bossStage) {
    return bossStage ? kBossFirstClearGems : kFirstClearGems;
}
