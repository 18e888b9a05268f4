#include "game/play/block/CtrBlock.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/block/BlockGroup.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <algorithm>

namespace {

// New rows get at most this much health on top of the base, however long the run.
constexpr int kMaxTurnHealth = 35;
// A continue clears this many of the oldest rows.
constexpr int kContinueRows = 4;

}  // namespace

CtrBlock* CtrBlock::instance() {
    return SceneRegistry::Find<CtrBlock>();
}

const dv::Sprite* CtrBlock::GetBlockSprite() const {
    if (blockSprites.empty()) return nullptr;
    return blockSprites[static_cast<std::size_t>(
        dv::Random::Range(0, static_cast<int>(blockSprites.size())))];
}

void CtrBlock::ShuffleSlot() {
    firstTransform = Utility::ShuffleList(firstTransform);
}

void CtrBlock::SpwanBlock(int numY, int addHealth) {
    const CtrPool* pool = CtrPool::instance();
    if (!pool || numY < 0 || numY >= static_cast<int>(transfomY.size())) return;
    const dv::Ref<dv::Transform>& at = transfomY[static_cast<std::size_t>(numY)];
    if (!at) return;
    const int health = defaultHealth + std::min(addHealth, kMaxTurnHealth);
    dv::GameObject* copy = PoolManager::Spawn(pool->pBlockGroups, at->position(), 0);
    auto* row = copy ? copy->GetComponent<BlockGroup>() : nullptr;
    if (!row) return;
    blockGroups.emplace_back(row);
    const CtrEnemy* enemy = CtrEnemy::instance();
    // The stage progress: the share of the enemy's health already taken.
    const float progress = enemy ? 1.0f - enemy->GetEnemyHealthPercent() : 0.0f;
    row->SetBlockGroup(numY, health, progress);
}

void CtrBlock::SpawnTopBlocks(int health, int count) {
    const CtrPool* pool = CtrPool::instance();
    if (!pool || !pool->pBlockGroups || !TransformYzero) return;
    dv::Log::Info(pool->pBlockGroups->name);
    dv::GameObject* copy = PoolManager::Spawn(pool->pBlockGroups, TransformYzero->position(), 0);
    auto* row = copy ? copy->GetComponent<BlockGroup>() : nullptr;
    if (!row) return;
    TopBlockGroup = row;
    row->SetStaticBlockGroup(-1, health, count);
}

void CtrBlock::DestroTopBlock() {
    if (TopBlockGroup) TopBlockGroup->Destory();
}

void CtrBlock::NextTurn(float time, bool isSpawn) {
    UiKit::PlayEffect(SoundList::sound_play_sfx_block_down);
    StartSequence(NextTurnCo(time, isSpawn));
}

dv::Sequence CtrBlock::NextTurnCo(float time, bool isSpawn) {
    // A row that leaves the field ends the run from its move's completion, so the list changes.
    const std::vector<dv::Ref<BlockGroup>> rows = blockGroups;
    for (const dv::Ref<BlockGroup>& row : rows) {
        if (row) row->Move(time);
    }
    co_await dv::Wait(time);
    // The steps have had their time: land any that the frame has not finished yet, so that a row
    // reaching the bottom ends the run before the next turn is made ready.
    for (const dv::Ref<BlockGroup>& row : rows) {
        if (row) row->FinishMove();
    }
    if (isSpawn) {
        const CtrGame* game = CtrGame::instance();
        SpwanBlock(0, game ? game->turnCount : 1);
        if (CtrEnemy* enemy = CtrEnemy::instance()) enemy->Attack();
    }
    if (CtrGame* game = CtrGame::instance()) game->NextTurnMoveEnd();
}

void CtrBlock::DestroyContinueBlock() {
    UiKit::PlayEffect(SoundList::sound_play_sfx_revival);
    for (int i = 0; i < kContinueRows && !blockGroups.empty(); ++i) {
        dv::Ref<BlockGroup> oldest = blockGroups.front();
        if (oldest) oldest->Destory(true);
        if (!blockGroups.empty() && blockGroups.front() == oldest) blockGroups.erase(blockGroups.begin());
    }
}

void CtrBlock::CheckAllClear() {
    const bool empty =
        std::all_of(blockGroups.begin(), blockGroups.end(),
                    [](const dv::Ref<BlockGroup>& row) { return !row || row->blockBases.empty(); });
    if (!empty) return;
    if (CtrUI* ui = CtrUI::instance()) ui->AllClear();
}
