/*
 * Decides between starting the next stage at once and offering to resume a long run. SetPanelStart
 * reads the stored pair: a short run goes straight to Click_Play, otherwise the pair is halved
 * once, shown and faded in while the home UI is switched off. RePlay raises the saved-game flag
 * and then starts through Click_Play, and Close fades the panel out and brings the home UI back.
 */
#include "game/home/PanelStart.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CtrHome.hpp"
#include "game/stages/SelectStage.hpp"
#include "game/stages/StageDifficultDataobject.hpp"

namespace {

constexpr float kClosedScale = 0.9f;
constexpr float kOpenTime = 0.2f;
constexpr float kGlowTime = 0.5f;

}  // namespace

std::string PanelStart::TurnScoreText(int turn, int score) {
    return "<size=18>TURN</size> " + std::to_string(turn) + " <size=18>SCORE</size> " + std::to_string(score);
}

// Joins the games-played count and the stored pair: 12 games with turn 40 and score 1500 give
// "12:40:1500". A change in any of the three makes the mark differ.
std::string PanelStart::RunMark() {
    return std::to_string(GameData::NumberOfGamePlayed) + ":" + std::to_string(GameData::Save_Turn) + ":" +
           std::to_string(GameData::Save_Score);
}

void PanelStart::UIReset() {
    if (canvasGroup) {
        dv::DOKill(*canvasGroup);
        canvasGroup->setAlpha(0);
    }
    dv::DOKill(transform());
    transform().setLocalScale({kClosedScale, kClosedScale, 1});
}

void PanelStart::SetPanelStart() {
    // The pair was halved already when it still reads as the halves stored for the same finished run;
    // the resume is offered again as it was.
    const bool halvedAlready = dv::PlayerPrefs::GetString(kHalvedRunKey, "") == RunMark();
    // The halved mark counts as well as the limit, because the halves can fall under it: a turn of
    // 80 is stored as 40, which alone would start a fresh run.
    if (!halvedAlready && GameData::Save_Turn < kResumeTurn) {
        Click_Play();
        return;
    }
    if (replayLight) {
        dv::DOKill(*replayLight);
        // A killed glow may have stopped half faded, so the new one starts again from full
        // opacity.
        replayLight->setColor(replayLight->color().withAlpha(1.0f));
        dv::DOFade(*replayLight, 0.0f, kGlowTime).SetEase(dv::Ease::OutSine).SetLoops(-1, dv::LoopType::Yoyo);
    }
    if (!halvedAlready) {
        // Integer halves drop the remainder: turn 81 and score 3001 become 40 and 1500.
        GameData::Save_Turn = GameData::Turn / 2;
        GameData::Save_Score = GameData::Score / 2;
        // Must follow the halving, since the mark is built from the stored pair and is compared
        // with the halves next time.
        dv::PlayerPrefs::SetString(kHalvedRunKey, RunMark());
    }
    if (textTurnScore) textTurnScore->setText(TurnScoreText(GameData::Save_Turn, GameData::Save_Score));

    isClick = false;
    gameObject().SetActive(true);
    dv::DOKill(transform());
    dv::DOScale(transform(), 1.0f, kOpenTime).SetEase(dv::Ease::OutBack);
    if (canvasGroup) {
        dv::DOKill(*canvasGroup);
        dv::DOFade(*canvasGroup, 1.0f, kOpenTime).SetEase(dv::Ease::OutCubic);
    }
    if (CtrHome* home = CtrHome::Current()) home->SetHomeUI(false);
}

void PanelStart::Click_Play() {
    // The play button carries the player on: the run is the next stage to clear, started the way the
    // stage list starts it, so it has its turn amount, health and field whatever was played before.
    if (const StageDifficultDataobject* stages = StageDifficultDataobject::Asset()) {
        const int next = GameData::BestStage + 1;
        SelectStage(*stages, next, BossStage::IsBossStage(next));
    } else if (PlayManager* playManager = PlayManager::Instance()) {
        playManager->LoadScene(Data::scene_play, false);
    }
    UiKit::PlayEffect(SoundList::sound_home_btn_start);
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    UiKit::PlayEffect(SoundList::sound_play_sfx_in);
}

void PanelStart::RePlay() {
    // Set before Click_Play, which already begins the run.
    if (PlayManager* playManager = PlayManager::Instance()) playManager->isSaveGameStart = true;
    Click_Play();
}

void PanelStart::Click_Replay() {
    if (!isClick) isClick = true;
}

void PanelStart::Close() {
    // Blocks a second close while the fade runs; the completion callback clears isClick, as does
    // the next offer in SetPanelStart.
    if (isClick) return;
    isClick = true;
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
    dv::Ref<PanelStart> self(this);
    if (canvasGroup) {
        dv::DOKill(*canvasGroup);
        dv::DOFade(*canvasGroup, 0.0f, kOpenTime).SetEase(dv::Ease::OutCubic).OnComplete([self] {
            if (!self) return;
            self->isClick = false;
            self->gameObject().SetActive(false);
            dv::DOKill(self->transform());
            // Back to the closed scale, so the next opening can grow from 0.9 to 1 again.
            self->transform().setLocalScale({kClosedScale, kClosedScale, 1});
        });
    }
    if (CtrHome* home = CtrHome::Current()) home->SetHomeUI(true);
}
