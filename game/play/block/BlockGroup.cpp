/*
 * Fills, moves and clears the rows of the block field. A row is filled once from the column slots
 * that CtrBlock shuffles, then Move takes it down one position at a time until a landing on the
 * last position removes it. Removal has two forms: the one with a flag serves the moving rows
 * listed in CtrBlock::blockGroups and may end the run, the one without serves the top row held in
 * TopBlockGroup. Both empty the row first and then return it to its pool.
 */
#include "game/play/block/BlockGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/block/BlockBase.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Rows keep their extra-ball cell until, from this stage on, the enemy is past half its health.
constexpr int kAddBallStage = 5;
constexpr float kAddBallProgress = 0.5f;
// A 59 % chance of one cell more than the least.
constexpr int kExtraCellRoll = 40;
// Long runs grow the rows: one cell more from turn 6, two from turn 12.
constexpr int kFirstGrowthTurn = 6;
constexpr int kSecondGrowthTurn = 12;

}  // namespace

void BlockGroup::SetBlockGroup(int num, int health, float stagePercent) {
    id = num;
    CtrBlock* field = CtrBlock::instance();
    const CtrPool* pool = CtrPool::instance();
    if (!field || !pool) return;
    field->ShuffleSlot();
    const int count = GetBlockCount(stagePercent);
    // Exactly half still counts as early: stage 5 at 0.5 gets the extra ball and at 0.6 does not,
    // while stage 4 gets it at any progress.
    const bool withAddBall = stagePercent <= kAddBallProgress || GameData::SelectStageNo < kAddBallStage;
    const CtrEnemy* enemy = CtrEnemy::instance();
    const bool special = enemy && enemy->specialAttack;
    const int slots = static_cast<int>(field->firstTransform.size());
    // The extra-ball cell is part of the count, so a count of 4 gives one ball and three numbered
    // blocks. The number of slots is a second limit, which keeps PlaceCell's index inside
    // firstTransform.
    for (int i = 0; i < slots && i < count; ++i) {
        PlaceCell(i == 0 && withAddBall ? pool->pBlockAddBall : pool->pBlockDefault, i, health, special);
    }
}

void BlockGroup::SetStaticBlockGroup(int num, int health, int bCount) {
    id = num;
    CtrBlock* field = CtrBlock::instance();
    const CtrPool* pool = CtrPool::instance();
    if (!field || !pool) return;
    field->ShuffleSlot();
    const int slots = static_cast<int>(field->firstTransform.size());
    for (int i = 0; i < slots && i < bCount; ++i) PlaceCell(pool->pBlockDefault, i, health, true);
}

void BlockGroup::PlaceCell(const dv::PrefabRef& prefab, int slot, int health, bool isSpecial) {
    const CtrBlock* field = CtrBlock::instance();
    if (!prefab || !field) return;
    dv::GameObject* copy = PoolManager::Spawn(prefab, dv::Vec3{}, 0);
    if (!copy) return;
    auto* cell = copy->GetComponent<BlockBase>();
    if (!cell) return;
    cell->Reset();
    copy->transform().SetParent(&transform());
    blockBases.emplace_back(cell);
    // The slot gives the column; the cell sits on its row's line, so the top row stands at its own
    // height with the same columns as the moving rows.
    const dv::Ref<dv::Transform>& column = field->firstTransform[static_cast<std::size_t>(slot)];
    const dv::Vec3 row = transform().position();
    copy->transform().setPosition({column ? column->position().x : row.x, row.y, row.z});
    // The cell needs this link to take itself out of blockBases when it is broken or collected.
    cell->blockGroup = this;
    blockBase = cell;
    // SetData comes after Reset: it clears the isDestory mark a pooled cell keeps from its last
    // use, without which the cell would ignore hits, and it starts the appear animation from the
    // state Reset left.
    cell->SetData(health, isSpecial);
}

// Adds the least count, the roll, the share for progress and the growth for long runs, then
// clamps. With 2 to 6 cells, progress 0.5 and a roll of 70 the sum is 2 + 1 + 2 = 5; from turn 12
// it would be 7 and is cut to 6.
int BlockGroup::GetBlockCount(float stageProgress) {
    const CtrGame* game = CtrGame::instance();
    const int least = game ? game->minBlockCount : 2;
    const int most = game ? game->maxBlockCount : 6;
    const int turn = game ? game->turnCount : 1;

    const int roll = dv::Random::Range(0, 100);
    int count = least + (roll > kExtraCellRoll ? 1 : 0);
    count += static_cast<int>(std::floor(static_cast<float>(most - least) * stageProgress));
    if (turn >= kSecondGrowthTurn) {
        count += 2;
    } else if (turn >= kFirstGrowthTurn) {
        count += 1;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    return std::clamp(count, least, std::max(least, most));
}

void BlockGroup::Move(float time) {
    if (blockBases.empty()) return;
    const CtrBlock* field = CtrBlock::instance();
    if (!field || field->transfomY.empty()) return;
    // The index changes when the step starts, so during the move it already names the position the
    // row is heading for.
    ++id;
    const int last = static_cast<int>(field->transfomY.size()) - 1;
    const dv::Ref<dv::Transform>& step = field->transfomY[static_cast<std::size_t>(std::min(id, last))];
    if (!step) return;
    dv::Ref<BlockGroup> self(this);
    move_ =
        dv::DOMove(transform(), step->position(), time).SetEase(dv::Ease::InOutSine).OnComplete([self, last] {
            // With nine positions, last is 8: a row stepping from 7 to 8 is removed as it lands,
            // and cells still in it end the run.
            if (self && self->id >= last) self->Destory(false);
        });
}

void BlockGroup::FinishMove() {
    // Completing the step may remove this row and erase it from CtrBlock::blockGroups, so a caller
    // must not count on that list staying the same.
    if (move_.IsActive()) move_.Complete();
}

int BlockGroup::RemoveCells() {
    const int count = static_cast<int>(blockBases.size());
    for (int i = 0; i < count && !blockBases.empty(); ++i) {
        // A copy of the reference is held because the cell's Destory normally erases its own entry
        // from blockBases, which moves the next cell to the front.
        dv::Ref<BlockBase> first = blockBases.front();
        if (first) first->Destory();
        // A cell that was already removed elsewhere must not stall the loop.
        if (!blockBases.empty() && blockBases.front() == first) blockBases.erase(blockBases.begin());
    }
    return count;
}

void BlockGroup::Destory(bool isContinue) {
    // The count is taken before the cells go; afterwards the row is empty and could no longer tell
    // whether the run is lost.
    const int count = RemoveCells();
    if (count > 0 && !isContinue) {
        if (CtrGame* game = CtrGame::instance()) game->GameOver();
    }
    blockBases.clear();
    if (CtrBlock* field = CtrBlock::instance()) {
        std::erase_if(field->blockGroups,
                      [this](const dv::Ref<BlockGroup>& row) { return !row || row == this; });
    }
    GiveBack();
}

void BlockGroup::Destory() {
    RemoveCells();
    blockBases.clear();
    if (CtrBlock* field = CtrBlock::instance(); field && field->TopBlockGroup == this)
        field->TopBlockGroup = nullptr;
    GiveBack();
}

void BlockGroup::GiveBack() {
    // Stops a step still under way, so that it cannot go on moving a row the pool may already have
    // handed out again.
    move_.Kill();
    // A game over in the tutorial continues at once and may already have taken this row away.
    if (gameObject().activeSelf()) PoolManager::Despawn(&gameObject());
}
