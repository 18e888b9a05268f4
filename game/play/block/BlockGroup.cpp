#include "game/play/block/BlockGroup.hpp"

void BlockGroup::SetBlockGroup(int, int, float) {}

void BlockGroup::SetStaticBlockGroup(int, int, int) {}

int BlockGroup::GetBlockCount(float) {
    return 0;
}

void BlockGroup::Move(float) {}

void BlockGroup::Destory(bool) {}

void BlockGroup::Destory() {}
