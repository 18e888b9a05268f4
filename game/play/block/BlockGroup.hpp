#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

#include <vector>

class BlockBase;

// One row of the block field (a pooled copy of the row template).
class BlockGroup : public dv::Component {
  public:
    // The cells still in the row; a cell leaves when broken or collected.
    std::vector<dv::Ref<BlockBase>> blockBases;
    // The row's position index in CtrBlock::transfomY; -1 for the top row.
    int id = 0;
    // The cell placed last, while filling.
    dv::Ref<BlockBase> blockBase;

    // Fills a moving row at position `num` with cells of `health`; `stagePercent` is the share of the
    // enemy's health already taken (more cells, and no extra ball from stage 5 past half).
    void SetBlockGroup(int num, int health, float stagePercent);
    // Fills the top row with `bCount` special blocks.
    void SetStaticBlockGroup(int num, int health, int bCount);
    int GetBlockCount(float stageProgress);
    // One step down over `time` seconds; an empty row stays where it is.
    void Move(float time);
    // A moving row: a row that still held cells ends the run unless a continue removes it.
    void Destory(bool isContinue);
    // The top row: never a game over.
    void Destory();

    // Lands a step still under way at once (its completion runs, as if its time had passed).
    void FinishMove();

  private:
    // Spawns one cell from `prefab` into slot `slot` and sets it up.
    void PlaceCell(const dv::PrefabRef& prefab, int slot, int health, bool isSpecial);
    // Removes every cell; answers how many there were.
    int RemoveCells();
    // Takes the row off the field and gives it back to its pool.
    void GiveBack();

    dv::TweenHandle move_;
};
