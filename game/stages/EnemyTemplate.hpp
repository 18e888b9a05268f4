#pragma once

#include "game/stages/EnemyLook.hpp"

#include "engine/core/Prefab.hpp"

// The object templates of the enemies above the field, built from their looks: the picture over a
// soft shadow, an animator that plays the built-in clips ("Idle", "Advent", "Hit", "Attack", "Die"), a
// white silhouette over the picture that flashes with "Hit" and "Die" (HitFlash), and for a boss a
// BossEnemy with its two attack bursts.
class EnemyTemplate {
  public:
    EnemyTemplate() = delete;

    // Sorting orders: under the blocks (which start at 10), the bursts above the balls.
    static constexpr int kShadowOrder = 4;
    static constexpr int kBodyOrder = 5;
    static constexpr int kFlashOrder = 6;
    static constexpr int kAttackEffectOrder = 18;

    // A boss is drawn larger; its hop and lunge grow with it.
    static constexpr float kBossMotionUnit = 1.5f;

    static dv::PrefabRef Make(const EnemyLook& look);
};
