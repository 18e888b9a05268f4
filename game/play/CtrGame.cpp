#include "game/play/CtrGame.hpp"

#include "game/frame/SceneInstance.hpp"

CtrGame* CtrGame::instance() {
    return SceneInstance(_instance);
}

bool CtrGame::IsLock() const {
    return false;
}

void CtrGame::setIsLock(bool) {}

int CtrGame::GetNowTurnCount() const {
    return turnCount;
}

int CtrGame::GetMaxTurnCount() const {
    return stageTurnCount;
}

void CtrGame::NextTurn() {}

void CtrGame::NextTurnMoveEnd() {}

void CtrGame::Continue() {}

void CtrGame::ResumeWithReward() {}

void CtrGame::GameOver() {}

void CtrGame::GameClear() {}

void CtrGame::ShotSound() {}

void CtrGame::Awake() {}

void CtrGame::Start() {}

dv::Sequence CtrGame::StartCo() {
    co_return;
}

dv::Sequence CtrGame::NextTurnCo() {
    co_return;
}

dv::Sequence CtrGame::ContinueCo() {
    co_return;
}

dv::Sequence CtrGame::ShotSoundCo(float) {
    co_return;
}
