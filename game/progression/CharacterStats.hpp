#pragma once

struct BallSkinData;

// How a character's level turns into its stats in play and into the price of its next upgrade. The
// roster's cards, the hatching window, the launcher and the enemy controller all read these, so a
// card never shows a figure the run does not use.
//
// All in 32-bit float arithmetic, one rounding per operation: the prices depend on it (a 3-star
// character's third step costs 1949, not 1950).
namespace CharacterStats {

// Star x 4; a 0-star character is at its top from the start.
int TopLevel(const BallSkinData& character);
// At or above the top level: no upgrade is offered. A stored level above the top counts as maxed.
bool IsMaxed(const BallSkinData& character, int level);

// rate x L + base (Data::levelUpStatPlusRate, Data::levelUpStatDefaultVariable).
float LevelFactor(int level);
// Far above any authored character (damage at most 1,000,000 at the top level), and small enough that
// every multiple of it taken in a hit (criticals, rockets) fits an int.
inline constexpr int kMaxAttack = 10'000'000;
// factor x Damage, truncated toward zero; at most kMaxAttack, so that a level no upgrade reaches (a
// damaged record) cannot overflow.
int Attack(const BallSkinData& character, int level);
// factor x 10 + Critical, at most 100.
float CriticalRate(const BallSkinData& character, int level);
// CriticalDamage, plus 0.1 from the top level on.
float CriticalDamage(const BallSkinData& character, int level);
// BallCount, plus 1 at exactly the top level.
int Balls(const BallSkinData& character, int level);

// The step from `level` to level + 1 is the last one, paid with a book instead of coins.
bool IsLastUpgrade(const BallSkinData& character, int level);
// Coins for the step from `level`: (L x 0.1 + 1) x (Star x 500), truncated toward zero.
int UpgradeCoinPrice(const BallSkinData& character, int level);
// Books for the last step.
inline constexpr int kLastUpgradeBooks = 1;

}  // namespace CharacterStats
