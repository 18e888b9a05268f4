#pragma once

#include "game/stages/EnemyData.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "game/progression/CharacterStats.hpp"

#include <memory>
#include <vector>

namespace dv {
class Animator;
class AudioClip;
class GameObject;
class ParticleSystem;
class Slider;
}  // namespace dv

class BossEnemy;
class CharacterDatas;
class EnemyDatabase;
class TutorialSystem;

// The play scene's enemy: the run's goal. Computes the player's damage and critical hits from the
// chosen character, creates the stage's enemy or boss, takes hits and makes the enemy's move.
class CtrEnemy : public dv::Component {
  public:
    // Authored.
    const EnemyDatabase* database = nullptr;
    const CharacterDatas* CharacterData = nullptr;
    // Replaced in set-up by the created enemy's animator.
    dv::Ref<dv::Animator> EnemyAnimator;
    dv::Ref<dv::Slider> HealthBar;
    // Floating-number templates for ordinary, critical and rocket damage.
    dv::PrefabRef normalNumberPrefab;
    dv::PrefabRef criticalNumberPrefab;
    dv::PrefabRef skillNumberPrefab;
    dv::Ref<dv::GameObject> BossWarningObject;
    // Shown on stage 6.
    dv::Ref<TutorialSystem> bossTutroial;
    // Indexed by stageindex; at least four each.
    std::vector<dv::Ref<dv::ParticleSystem>> defaultHitEffects;
    std::vector<dv::Ref<dv::ParticleSystem>> CriticalHitEffects;
    std::vector<std::shared_ptr<dv::AudioClip>> normalSpellSound;
    std::vector<std::shared_ptr<dv::AudioClip>> specialSpellSound;

    // The chosen enemy.
    EnemyData enemyData;
    dv::Ref<dv::GameObject> enemy;
    int enemyHealth = 1000;
    // May go below zero.
    int enemyCurrentHp = 1000;
    // 75 %, 50 % and 25 % of enemyHealth, truncated.
    int Phase75Hp = 0;
    int Phase50Hp = 0;
    int Phase25Hp = 0;

    // Player statistics: what every ball hit deals, on blocks as on the enemy.
    int playerDamage = 0;
    // Stage number mod 4: selects the hit effects.
    int stageindex = 0;
    // Damage since the turn began; banked into the record each turn.
    int totalDamages = 0;
    // Percent, 0..100.
    float playerCriticalRate = 0;
    // The multiplier of the critical hit's floating number.
    float criticalDamageRate = 1.2f;

    // Boss state.
    bool isGamePlay = true;
    bool bossStage = false;
    bool special75Phase = false;
    bool special50Phase = false;
    bool special25Phase = false;
    // The next row of blocks is special and the next boss attack is the special one.
    bool specialAttack = false;
    dv::Ref<BossEnemy> boss;

    // The numbers 0..99 shuffled once per scene; the criticals of every 100 hits follow it.
    std::vector<int> criticalHitSequence;
    int sequenceIndex = 0;

    static CtrEnemy* instance();

    void CriticalSetup();
    void RegistData();
    void Setup();
    void Hit(dv::Vec3 hitPoint, bool isSkill);
    void Attack();
    void SaveData();
    float GetEnemyHealthPercent() const;
    bool GetIsSpecialTurn() const;
    dv::GameObject* GetEnemy() const;
    void BossTuroialEnd();
    bool IsCriticalHit();
    void Shuffle(std::vector<int>& list);

    // The enemy's full health for a stage and the player's damage, before a boss doubles it.
    static int StageHealth(int stage, int damage);
    // The health of the row a boss puts at the top on stage 13 and later.
    static int BossTopRowHealth(int stage);

    // Music speeds of the three boss thresholds.
    static constexpr float kSpeed75 = 1.12f;
    static constexpr float kSpeed50 = 1.24f;
    static constexpr float kSpeed25 = 1.32f;
    // A rocket deals five ball hits; a critical hit applies one and a half.
    static constexpr int kSkillMultiplier = 5;
    // Far above any authored character (damage at most 1,000,000 at the top level), and small enough
    // that every multiple of it taken in a hit fits an int.
    static constexpr int kMaxPlayerDamage = CharacterStats::kMaxAttack;
    static constexpr float kCriticalMultiplier = 1.5f;

    void Awake() override;
    void Start() override;

  private:
    // Plays the effect of `effects`[stageindex] at the hit (the list must hold four).
    void PlayHitEffect(const std::vector<dv::Ref<dv::ParticleSystem>>& effects, dv::Vec3 at) const;
    void ShowNumber(const dv::PrefabRef& prefab, dv::Vec3 at, int number) const;
    void PassThreshold(int threshold, bool& passed, float speed);
    static void PlayRandom(const std::vector<std::shared_ptr<dv::AudioClip>>& clips);
    static void PlayBurst(dv::ParticleSystem* effect);
};
