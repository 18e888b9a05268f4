#pragma once

#include "Wave.hpp"

namespace soundgen {

inline constexpr int kEffectRate = 44100;

// One function per effect. Each answers the raw sound; levels are set afterwards by Levels.
Wave ButtonIn();
Wave ButtonClose();
Wave Revive();
Wave RunStart();
Wave AddBall();
Wave BlockDown();
Wave BallComeBack();
Wave Swipe();
Wave Equip();
Wave LevelUp();
Wave Coin();
Wave Gem();
Wave Error();
Wave RewardShown();
Wave Lucky();
// 0: the first all-clear, 1: a third in a row, 2: the doubled second.
Wave AllClear(int kind);
Wave BallCollect();
Wave HomeStart();
Wave PopupOpen();
Wave NewHighScore();
Wave ResultStart();
Wave Revival();
Wave ScoreCount();
Wave RocketCharged();
Wave RocketReady();
Wave Breath();
// The combo break pop: grade 1..5 rises in pitch with the combo, variant 0..2 changes the timbre.
Wave BlockBreak(int grade, int variant);
Wave CameraFlash(int variant);
Wave BallShot();
// Boss attacks: variant 0..1 of the normal and the special spell.
Wave BossSpell(bool special, int variant);

}  // namespace soundgen
