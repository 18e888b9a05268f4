/*
 * Plays a boss's effects on request; an unset effect is skipped.
 */
#include "game/stages/BossEnemy.hpp"

#include "engine/render/ParticleSystem.hpp"

void BossEnemy::Attack() {
    if (AttackEffect) AttackEffect->Play();
}

void BossEnemy::SpecialAttack() {
    if (SpecialEffect) SpecialEffect->Play();
}
