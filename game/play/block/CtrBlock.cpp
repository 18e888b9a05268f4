#include "game/play/block/CtrBlock.hpp"

#include "game/frame/SceneInstance.hpp"

CtrBlock* CtrBlock::instance() {
    return SceneInstance(_instance);
}

const dv::Sprite* CtrBlock::GetBlockSprite() const {
    return nullptr;
}

void CtrBlock::ShuffleSlot() {}

void CtrBlock::SpwanBlock(int, int) {}

void CtrBlock::SpawnTopBlocks(int, int) {}

void CtrBlock::DestroTopBlock() {}

void CtrBlock::NextTurn(float, bool) {}

dv::Sequence CtrBlock::NextTurnCo(float, bool) {
    co_return;
}

void CtrBlock::DestroyContinueBlock() {}

void CtrBlock::CheckAllClear() {}
