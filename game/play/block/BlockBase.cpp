#include "game/play/block/BlockBase.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/block/BlockTemplates.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/ui/ComboEffect.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <algorithm>
#include <string>

namespace {

// The combo stops growing at the tenth break of a turn.
constexpr int kMaxCombo = 10;
// Break effects and collect sparkles go back to their pool after this long.
constexpr float kEffectSeconds = 1.0f;

// World font sizes by the length of the written number ("99,999" is six characters), so that the
// number stays inside the block's body at any value.
float FontSizeFor(std::size_t characters) {
    if (characters <= 2) return 0.42f;
    if (characters == 3) return 0.38f;
    if (characters == 4) return 0.32f;
    if (characters == 5) return 0.27f;
    if (characters == 6) return 0.23f;
    return 0.19f;
}

}  // namespace

void BlockBase::SetData(int health, bool) {
    isDestory = false;
    if (!textHealht) return;
    ShowHealth(health);
    blockHealth = health;
}

void BlockBase::ShowHealth(int health) {
    healthChanged_ = false;
    if (!textHealht) return;
    textHealht->text = Utility::ChangeThousandsSeparator(health);
    textHealht->fontSize = FontSizeFor(textHealht->text.size());
}

void BlockBase::InDamage(const dv::Collision2D&) {
    HitFx();
    const CtrEnemy* enemy = CtrEnemy::instance();
    blockHealth -= enemy ? enemy->playerDamage : 0;
    if (blockHealth > 0) {
        healthChanged_ = true;
        return;
    }
    // Breaks are few; the cell keeps its last number as it leaves.
    ShowHealth(blockHealth);

    CtrGame* game = CtrGame::instance();
    if (game && game->comboCount < kMaxCombo) ++game->comboCount;
    if (const CtrPool* pool = CtrPool::instance(); pool && pool->pComboEffect) {
        if (dv::GameObject* badge = PoolManager::Spawn(pool->pComboEffect, transform().position(), 0)) {
            if (auto* combo = badge->GetComponent<ComboEffect>()) combo->SetCombo();
        }
    }
    blockHealth = 0;
    Destory();
    if (CtrBlock* field = CtrBlock::instance()) field->CheckAllClear();
}

void BlockBase::Destory() {
    if (isDestory) return;
    isDestory = true;
    if (!isBall) {
        // Every removal of a numbered block counts as a break: by a hit, a rocket, a continue, the top
        // row's replacement or a row leaving the field.
        if (const CtrPool* pool = CtrPool::instance(); pool && pool->pFxBlockBoom) {
            if (dv::GameObject* boom = PoolManager::Spawn(pool->pFxBlockBoom, transform().position(), 0)) {
                BlockTemplates::PlayEffect(*boom,
                                           BlockTemplates::LookColor(mySprite ? mySprite->sprite : nullptr));
                PoolManager::Despawn(boom, kEffectSeconds);
            }
        }
        if (PlayManager* manager = PlayManager::Instance()) ++manager->countBreakeBrick;
        GameData::NumberOfDestroBlock += 1;
        GameData::NumberOfDailyDestroBlock += 1;
    }
    Reset();
    if (blockGroup) {
        std::erase_if(blockGroup->blockBases,
                      [this](const dv::Ref<BlockBase>& cell) { return cell == this; });
    }
    PoolManager::Despawn(&gameObject());
}

void BlockBase::Update() {
    if (healthChanged_) ShowHealth(blockHealth);
}

void BlockBase::Reset() {}

void BlockBase::HitFx() {}

void BlockBase::OnCollisionEnter2D(const dv::Collision2D& collision) {
    if (isDestory || !collision.collider) return;
    static const dv::GameObject::TagId ball = dv::GameObject::tagIdOf("Ball");
    if (collision.gameObject().hasTag(ball)) InDamage(collision);
}
