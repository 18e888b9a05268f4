#pragma once

// What a finished run pays on the result screen, before the first-clear extras.
struct ResultRewards {
    // The five experience terms, in the order they are added and logged.
    float turnExp = 0;
    float scoreExp = 0;
    float luckyExp = 0;
    float allClearExp = 0;
    float levelExp = 0;
    float exp = 0;
    int coin = 0;
    // The run broke no block: it pays nothing, boss stage or not.
    bool none = true;
};

// Experience e = T x 4 + S x 0.04 + K x 9 + A x 9 + M x 0.2 and coins c = S x 0.002 + T + K x 5 + A x 5
// + 500 (truncated), both doubled on a boss stage; T turns, S score, K lucky bonuses, A all-clears, M
// the experience the current level needs.
ResultRewards ComputeResultRewards(int turn, int score, int luckyBonus, int allClear, float maxExp,
                                   int brokenBlocks, bool bossStage);

// The first-clear gems: 50 on a boss stage, 25 otherwise; a boss's first clear also pays a book.
int FirstClearGems(bool bossStage);
