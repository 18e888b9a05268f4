/*
 * Runs the stage's enemy from set-up to death. Awake works out the player's damage and critical
 * rate, and Start has to follow it because Setup sizes the enemy's health from that damage. Hit
 * takes health away, arms the boss's special attack when a threshold is crossed and clears the
 * stage at zero; Attack, the enemy's move, uses up the armed special. Hit also adds to
 * totalDamages, which SaveData moves into the player's record.
 */
#include "game/stages/CtrEnemy.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/FloatingNumbers.hpp"
#include "engine/core/EffectRandom.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/Utility.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/CharacterStats.hpp"
#include "game/progression/SelectedCharacter.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/stages/BossEnemy.hpp"
#include "game/stages/EnemyDatabase.hpp"
#include "game/stages/StageField.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// One entry for each percent, so that a rate can be compared directly with the values 0 to 99.
constexpr int kCriticalSequenceLength = 100;
// From this stage on a boss replaces the top row at these turns.
constexpr int kTopRowAttackStage = 13;
constexpr int kTopRowAttackTurns[] = {10, 20};

}  // namespace

CtrEnemy* CtrEnemy::instance() {
    return SceneRegistry::Find<CtrEnemy>();
}

void CtrEnemy::Awake() {
    CriticalSetup();
    RegistData();
}

void CtrEnemy::Start() {
    Setup();
}

// Appends without clearing, so a second call would double the list's length.
void CtrEnemy::CriticalSetup() {
    for (int i = 0; i < kCriticalSequenceLength; ++i) criticalHitSequence.push_back(i);
    Shuffle(criticalHitSequence);
}

void CtrEnemy::RegistData() {
    const BallSkinData* character = nullptr;
    if (CharacterData) {
        const auto& list = CharacterData->stageDifficultDatas;
        const int select = SelectedCharacterIndex(list.size());
        // A negative index leaves `character` null, which ends in the same fallback as having no
        // catalogue.
        if (select >= 0) character = &list[static_cast<std::size_t>(select)];
    }
    if (!character) {
        // Without a catalogue every ball still has to hurt.
        dv::Log::Error("CtrEnemy has no character catalogue");
        // The rates keep their defaults; with a critical rate of 0 no hit is critical.
        playerDamage = 1;
        return;
    }
    const int level = GameData::characterLevel(character->id);
    playerDamage = CharacterStats::Attack(*character, level);
    playerCriticalRate = CharacterStats::CriticalRate(*character, level);
    criticalDamageRate = CharacterStats::CriticalDamage(*character, level);
}

// Stage 1 ignores the damage. On stage 5, damage 2 gives 5 x 20 + 2 x 40 + 250 = 430, and damage 3
// gives 5 x 30 + 3 x 90 + 250 = 670.
int CtrEnemy::StageHealth(int stage, int damage) {
    if (stage == 1) return 105;
    // Worked out wide and capped: a stage or damage far past any authored one must not overflow.
    const std::int64_t s = stage, d = damage;
    std::int64_t health;
    if (stage == 2 || stage == 3) {
        health = s * 10 + d * 40 + 200;
    } else if (damage <= 2) {
        health = s * 20 + d * 40 + 250;
    } else {
        health = s * 30 + d * 90 + 250;
    }
    return static_cast<int>(std::clamp<std::int64_t>(health, INT32_MIN, INT32_MAX));
}

int CtrEnemy::BossTopRowHealth(int stage) {
    const int steps = static_cast<int>(static_cast<float>(stage) * 0.2f);
    return static_cast<int>(static_cast<float>(steps + 2) * 1.5f);
}

void CtrEnemy::Setup() {
    const int stage = GameData::SelectStageNo;
    if (!database) {
        dv::Log::Error("CtrEnemy has no enemy database; the stage has no enemy");
        return;
    }
    // Both tests have to hold: a boss stage played with GameData::BossStage off gets its ordinary
    // enemy and ordinary health.
    if (BossStage::IsBossStage(stage) && GameData::BossStage) {
        enemyData = database->GetStageBoss(stage);
        bossStage = true;
    } else {
        enemyData = database->GetStageEnemy(stage);
        bossStage = false;
    }
    stageindex = stage % 4;

    if (enemyData.EnemyObject) {
        dv::GameObject* created = dv::Instantiate(*enemyData.EnemyObject, &transform());
        created->transform().setLocalPosition({});
        enemy = created;
        EnemyAnimator = created->GetComponent<dv::Animator>();
        // Stays null when the template has no BossEnemy; Attack then stops after the animation.
        if (bossStage) boss = created->GetComponent<BossEnemy>();
        // The enemy drops in when the stage opens.
        if (EnemyAnimator) EnemyAnimator->Play("Advent");
    } else {
        // The stage still gets its health and can be won, since each use of the animator and of
        // `boss` tests for null.
        dv::Log::Error("CtrEnemy: the stage's enemy has no template");
    }
    isGamePlay = true;

    int health = StageHealth(stage, playerDamage);
    // Doubled before the thresholds are taken, so they are shares of the boss's full health: 430
    // becomes 860, with thresholds at 645, 430 and 215.
    if (bossStage) health *= 2;
    enemyHealth = enemyCurrentHp = health;
    Phase75Hp = static_cast<int>(static_cast<float>(health) * 0.75f);
    Phase50Hp = static_cast<int>(static_cast<float>(health) * 0.5f);
    Phase25Hp = static_cast<int>(static_cast<float>(health) * 0.25f);
    if (HealthBar) {
        HealthBar->maxValue = static_cast<float>(health);
        HealthBar->setValue(static_cast<float>(health));
    }

    // On stage 6 the tutorial opens in place of the warning, which is left to BossTuroialEnd.
    if (stage == 6) {
        if (bossTutroial) bossTutroial->ActiveTuto();
    } else if (bossStage && BossWarningObject) {
        BossWarningObject->SetActive(true);
    }
}

void CtrEnemy::Hit(dv::Vec3 hitPoint, bool isSkill) {
    // Balls that land after the enemy's death do nothing, so the boss counters and GameClear run
    // once per enemy.
    if (!isGamePlay) return;
    int damage = 0;
    // Rockets branch off before IsCriticalHit and so leave the critical sequence where it is.
    if (isSkill) {
        damage = kSkillMultiplier * playerDamage;
        ShowNumber(skillNumberPrefab, hitPoint, damage);
    } else if (IsCriticalHit()) {
        PlayHitEffect(CriticalHitEffects, hitPoint);
        // The number shown follows the character's critical damage; the damage dealt is always one and
        // a half hits. The two differ unless the character's rate is 1.5.
        ShowNumber(criticalNumberPrefab, hitPoint,
                   static_cast<int>(criticalDamageRate * static_cast<float>(playerDamage)));
        // Truncated: damage 3 deals 4, while the number shown at the default rate of 1.2 is 3.
        damage = static_cast<int>(static_cast<float>(playerDamage) * kCriticalMultiplier);
    } else {
        PlayHitEffect(defaultHitEffects, hitPoint);
        damage = playerDamage;
        ShowNumber(normalNumberPrefab, hitPoint, damage);
    }

    enemyCurrentHp -= damage;
    // Counts the whole hit, including any part that takes the health below zero.
    totalDamages += damage;
    if (EnemyAnimator) EnemyAnimator->SetTrigger("Hit");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundList::sound_play_sfx_block1_destory());
    if (HealthBar) HealthBar->setValue(static_cast<float>(enemyCurrentHp));

    if (bossStage) {
        // One hit can cross several thresholds. A fall from 700 to 400 of 860 passes 645 and 430;
        // going from high to low leaves the music at the speed of the lowest one passed, and a
        // single special attack is armed.
        PassThreshold(Phase75Hp, special75Phase, kSpeed75);
        PassThreshold(Phase50Hp, special50Phase, kSpeed50);
        PassThreshold(Phase25Hp, special25Phase, kSpeed25);
    }

    if (enemyCurrentHp <= 0) {
        if (EnemyAnimator) EnemyAnimator->SetTrigger("Die");
        // Cleared before GameClear, so a hit that arrives while the stage is being cleared is
        // already ignored.
        isGamePlay = false;
        if (bossStage) {
            GameData::NumberOfDownBoss += 1;
            GameData::NumberOfDailyDownBoss += 1;
        }
        if (StageField* field = StageField::instance()) field->GameClear();
    }
}

void CtrEnemy::PassThreshold(int threshold, bool& passed, float speed) {
    // Health exactly on the threshold does not pass it. `passed` is the caller's flag and stays
    // set, so each threshold acts once.
    if (enemyCurrentHp >= threshold || passed) return;
    passed = true;
    specialAttack = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSpeedBGM(speed);
}

void CtrEnemy::Attack() {
    if (EnemyAnimator) EnemyAnimator->SetTrigger("Attack");
    // An ordinary enemy's move is only the animation.
    if (!bossStage || !boss) return;

    if (specialAttack) {
        // From here GetIsSpecialTurn answers false until another threshold is crossed, so whoever
        // needs the answer for this turn has to ask before Attack. The special also takes the
        // place of the top-row move, even on turn 10 or 20.
        specialAttack = false;
        PlayBurst(boss->SpecialEffect.get());
        PlayRandom(specialSpellSound);
        return;
    }
    const int stage = GameData::SelectStageNo;
    StageField* field = StageField::instance();
    const int turn = field ? field->GetNowTurnCount() : 0;
    if (field && stage >= kTopRowAttackStage &&
        std::ranges::find(kTopRowAttackTurns, turn) != std::end(kTopRowAttackTurns)) {
        field->ReplaceTopRow(BossTopRowHealth(stage));
    }
    PlayBurst(boss->AttackEffect.get());
    PlayRandom(normalSpellSound);
}

void CtrEnemy::SaveData() {
    GameData::NumberOfHitDamage += totalDamages;
    // Emptied once banked, so that the next call does not add the same damage again.
    totalDamages = 0;
}

float CtrEnemy::GetEnemyHealthPercent() const {
    if (enemyHealth == 0) return 0;
    // Can be negative after the last hit: 20 of 100 health hit for 30 gives -0.1.
    return static_cast<float>(enemyCurrentHp) / static_cast<float>(enemyHealth);
}

bool CtrEnemy::GetIsSpecialTurn() const {
    return specialAttack;
}

dv::GameObject* CtrEnemy::GetEnemy() const {
    return enemy.get();
}

void CtrEnemy::BossTuroialEnd() {
    if (bossStage && BossWarningObject) BossWarningObject->SetActive(true);
}

// Each call uses up one entry and wraps at the end. The comparison is strict: a rate of 20 is
// beaten by the values 0 to 19, so 20 of every 100 calls are critical, in shuffled order; 0 gives
// none and 100 gives all.
bool CtrEnemy::IsCriticalHit() {
    // Before CriticalSetup has run there is nothing to index, and the remainder below would divide
    // by zero.
    if (criticalHitSequence.empty()) return false;
    const int value = criticalHitSequence[static_cast<std::size_t>(sequenceIndex)];
    sequenceIndex = (sequenceIndex + 1) % static_cast<int>(criticalHitSequence.size());
    return playerCriticalRate > static_cast<float>(value);
}

// Swaps a random one of the first n entries into place n - 1, then shrinks n, so a placed entry is
// not moved again. Range has to leave out its upper end, or k could index past the list.
void CtrEnemy::Shuffle(std::vector<int>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = dv::Random::Range(0, n);
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        --n;
    }
}

void CtrEnemy::PlayHitEffect(const std::vector<dv::Ref<dv::ParticleSystem>>& effects, dv::Vec3 at) const {
    if (effects.empty()) return;
    // A negative stage gives a negative remainder; the list is meant to hold four.
    const auto index =
        static_cast<std::size_t>(std::clamp(stageindex, 0, static_cast<int>(effects.size()) - 1));
    dv::ParticleSystem* effect = effects[index].get();
    if (!effect) return;
    // The same effect object serves every hit on this stage, so it is moved before it bursts.
    effect->transform().setPosition(at);
    PlayBurst(effect);
}

void CtrEnemy::PlayBurst(dv::ParticleSystem* effect) {
    if (!effect) return;
    // Hits come faster than a burst's cycle: each one throws its own sparks.
    if (!effect->bursts.empty()) {
        // Only the first burst's count is used; an effect without bursts is played as a whole
        // instead.
        effect->Emit(effect->bursts.front().count);
    } else {
        effect->Play();
    }
}

void CtrEnemy::ShowNumber(const dv::PrefabRef& prefab, dv::Vec3 at, int number) const {
    if (!prefab) return;
    // Keeps the hit's x and y but places the number at depth 0.
    dv::FloatingNumbers::Spawn(*prefab, {at.x, at.y, 0}, Utility::ChangeThousandsSeparator(number));
}

void CtrEnemy::PlayRandom(const std::vector<std::shared_ptr<dv::AudioClip>>& clips) {
    // An empty list leaves no index to draw, so the move stays silent.
    if (clips.empty()) return;
    const auto& clip =
        clips[static_cast<std::size_t>(dv::EffectRandom::Range(0, static_cast<int>(clips.size())))];
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}
