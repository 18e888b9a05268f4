#include "game/stages/EnemyHitPoint.hpp"

void EnemyHitPoint::SkillCollision(dv::Vec3) {}

void EnemyHitPoint::OnCollisionEnter2D(const dv::Collision2D&) {}
