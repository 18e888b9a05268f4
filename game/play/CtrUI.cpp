#include "game/play/CtrUI.hpp"

#include "game/frame/SceneInstance.hpp"

CtrUI* CtrUI::instance() {
    return SceneInstance(_instance);
}

void CtrUI::SetTurn(int) {}

void CtrUI::SetBallCount(int) {}

void CtrUI::SetReturnBallButton(bool) {}

void CtrUI::Click_ReturnBall() {}

void CtrUI::Click_Pause() {}

void CtrUI::AddScore(int) {}

dv::Sequence CtrUI::ScoreAnimCo(int) {
    co_return;
}

void CtrUI::AllClear() {}

void CtrUI::LuckyBonus() {}

void CtrUI::NextTurnReady() {}

void CtrUI::SetResolutionScreen() {}

void CtrUI::Awake() {}

void CtrUI::Update() {}
