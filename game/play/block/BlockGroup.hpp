#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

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

    void SetBlockGroup(int num, int health, float stagePercent);
    void SetStaticBlockGroup(int num, int health, int bCount);
    int GetBlockCount(float stageProgress);
    void Move(float time);
    // A moving row: a row that still held cells ends the run unless a continue removes it.
    void Destory(bool isContinue);
    // The top row: never a game over.
    void Destory();
};
