/*
 * Turns a character record and a level into stats and prices with functions that keep no state.
 * TopLevel sets the bound that IsMaxed, Balls and IsLastUpgrade compare against, and LevelFactor
 * is the shared multiplier under Attack and CriticalRate.
 */
#include "game/progression/CharacterStats.hpp"

#include "game/frame/Data.hpp"
#include "game/progression/BallSkinData.hpp"

#include <algorithm>

namespace CharacterStats {

namespace {
constexpr int kLevelsPerStar = 4;
constexpr float kCriticalPerFactor = 10;
constexpr float kCriticalCap = 100;
constexpr float kTopCriticalDamageBonus = 0.1f;
constexpr float kPricePerLevel = 0.1f;
constexpr int kPricePerStar = 500;
}  // namespace

int TopLevel(const BallSkinData& character) {
    return character.Star * kLevelsPerStar;
}

bool IsMaxed(const BallSkinData& character, int level) {
    return level >= TopLevel(character);
}

float LevelFactor(int level) {
    return Data::levelUpStatPlusRate * static_cast<float>(level) + Data::levelUpStatDefaultVariable;
}

int Attack(const BallSkinData& character, int level) {
    const float attack = LevelFactor(level) * static_cast<float>(character.Damage);
    // The cap is tested while the value is still a float, because casting one beyond int's range
    // is undefined.
    return attack >= static_cast<float>(kMaxAttack) ? kMaxAttack : static_cast<int>(attack);
}

float CriticalRate(const BallSkinData& character, int level) {
    return std::min(LevelFactor(level) * kCriticalPerFactor + character.Critical, kCriticalCap);
}

float CriticalDamage(const BallSkinData& character, int level) {
    return IsMaxed(character, level) ? character.CriticalDamage + kTopCriticalDamageBonus
                                     : character.CriticalDamage;
}

int Balls(const BallSkinData& character, int level) {
    // Equality, unlike CriticalDamage's bound: with 2 stars the extra ball comes at level 8 and is
    // gone at 9.
    return character.BallCount + (level == TopLevel(character) ? 1 : 0);
}

bool IsLastUpgrade(const BallSkinData& character, int level) {
    return level + 1 == TopLevel(character);
}

int UpgradeCoinPrice(const BallSkinData& character, int level) {
    const float step = static_cast<float>(level) * kPricePerLevel + 1.0f;
    // A 2-star character at level 5 pays 1.5 x 1000 = 1500 coins.
    return static_cast<int>(step * static_cast<float>(character.Star * kPricePerStar));
}

}  // namespace CharacterStats
