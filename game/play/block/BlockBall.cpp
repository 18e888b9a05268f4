#include "game/play/block/BlockBall.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/play/block/BlockTemplates.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/player/Player.hpp"

#include <algorithm>

namespace {

// The waiting ring breathes between its size and this much larger.
constexpr float kPulseScale = 1.12f;
constexpr float kPulseSeconds = 0.6f;
// The collect sparkle goes back to its pool after this long.
constexpr float kEffectSeconds = 1.0f;
// Seconds of fall per unit of height between the cell and the launch line.
constexpr float kDropSecondsPerUnit = 0.1f;

}  // namespace

void BlockBall::OnEnable() {
    Reset();
}

void BlockBall::OnDisable() {
    if (body) dv::DOKill(*body);
}

void BlockBall::Reset() {}

dv::Collider2D* BlockBall::Trigger() const {
    return GetComponent<dv::CircleCollider2D>();
}

void BlockBall::SetData(int health, bool isSpecial) {
    if (dv::Collider2D* trigger = Trigger()) trigger->setEnabled(true);
    if (body) {
        dv::DOKill(*body);
        dv::Vec3 at = body->localPosition();
        body->setLocalPosition({at.x, 0, at.z});
        body->setLocalScale(dv::Vec3::One());
        dv::DOScale(*body, kPulseScale, kPulseSeconds)
            .SetEase(dv::Ease::InOutSine)
            .SetLoops(-1, dv::LoopType::Yoyo);
    }
    if (fxLoop) {
        fxLoop->gameObject().SetActive(true);
        fxLoop->Play();
    }
    BlockBase::SetData(health, isSpecial);
}

void BlockBall::OnTriggerEnter2D(dv::Collider2D& other) {
    if (isDestory) return;
    if (other.gameObject().CompareTag("Ball") || other.gameObject().CompareTag("Skill")) AddBall();
}

void BlockBall::AddBall() {
    // A ball and the rocket may reach the cell in the same step; the first one collects it.
    dv::Collider2D* trigger = Trigger();
    if (isDestory || (trigger && !trigger->enabled())) return;

    if (blockGroup) {
        std::erase_if(blockGroup->blockBases,
                      [this](const dv::Ref<BlockBase>& cell) { return cell == this; });
    }
    if (CtrBlock* field = CtrBlock::instance()) field->CheckAllClear();

    if (fxGet) {
        fxGet->Stop();
        fxGet->Clear();
        fxGet->Play();
    }
    if (trigger) trigger->setEnabled(false);
    if (const CtrPool* pool = CtrPool::instance(); pool && pool->pFxBallGet) {
        if (dv::GameObject* sparkle = PoolManager::Spawn(pool->pFxBallGet, transform().position(), 0)) {
            BlockTemplates::PlayEffect(*sparkle);
            PoolManager::Despawn(sparkle, kEffectSeconds);
        }
    }
    if (fxLoop) {
        fxLoop->Stop();
        fxLoop->gameObject().SetActive(false);
    }

    GameData::NumberOfGetBall += 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(SoundList::sound_play_sfx_addball);

    Player* player = Player::instance();
    if (player) player->addBallBlock.emplace_back(this);
    // The cell leaves its row: it falls straight down to the launcher while the row moves on.
    if (CtrGame* game = CtrGame::instance()) transform().SetParent(&game->transform());
    if (player) {
        const float height = transform().position().y;
        const float seconds = std::max(0.0f, (height - player->nextPosition.y) * kDropSecondsPerUnit);
        dv::DOMoveY(transform(), player->transform().position().y, seconds).SetEase(dv::Ease::InCubic);
    }
}
