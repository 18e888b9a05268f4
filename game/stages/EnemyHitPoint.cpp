/*
 * Passes hits on the enemy's hit area to CtrEnemy::Hit with the world point, the flag being false
 * for a ball and true for a skill; without a ctrEnemy it ignores them.
 */
#include "game/stages/EnemyHitPoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/stages/CtrEnemy.hpp"

void EnemyHitPoint::SkillCollision(dv::Vec3 point) {
    if (ctrEnemy) ctrEnemy->Hit(point, true);
}

void EnemyHitPoint::OnCollisionEnter2D(const dv::Collision2D& collision) {
    if (!ctrEnemy) return;
    const dv::Vec2 p = collision.GetContact(0).point;
    const dv::Vec3 point{p.x, p.y, 0};
    const dv::GameObject& other = collision.gameObject();
    if (other.CompareTag("Ball")) ctrEnemy->Hit(point, false);
    if (other.CompareTag("Skill")) ctrEnemy->Hit(point, true);
}
