#include "game/stages/BossEnemy.hpp"

void BossEnemy::Attack() {}

void BossEnemy::SpecialAttack() {}
