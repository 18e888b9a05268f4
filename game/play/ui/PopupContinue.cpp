#include "game/play/ui/PopupContinue.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Ads.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/ScoreCountUp.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CommonUI.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/services/AdmobManager.hpp"

#include <string>

namespace {

void LoadScene(const std::string& name) {
    if (PlayManager* manager = PlayManager::Instance()) manager->LoadScene(name, false);
}

void SetAdPanelShown(bool shown) {
    if (CtrUI* ui = CtrUI::instance(); ui && ui->_PopupAdContinue) ui->_PopupAdContinue->SetActive(shown);
}

bool AdCoverShown(const AdmobManager* ads) {
    return ads && ads->BlackBackground && ads->BlackBackground->activeSelf();
}

}  // namespace

void PopupContinue::UIReset() {
    if (canvasGroup) canvasGroup->setAlpha(0);
    if (btnNoThanks) btnNoThanks->transform().setLocalScale({0, 0, 0});
    if (popupBg) popupBg->transform().setLocalScale({0, 0, 0});
}

void PopupContinue::Open() {
    StopAdWatch();
    UiKit::PlayEffect(SoundList::sound_continue_sfx_default);
    CtrGame* game = CtrGame::instance();
    if (game) game->isGameOver = true;

    ShowScorePopup(gameObject(), canvasGroup, popupBg, textTurn, textScore, game ? game->turnCount : 0);
    StartSequence(ScoreCo());
}

void PopupContinue::Close() {
    // The reward of the continue ad closes the popup: nothing is awaited any more.
    StopAdWatch();
    if (!canvasGroup) {
        gameObject().SetActive(false);
        return;
    }
    dv::DOKill(*canvasGroup);
    dv::Ref<PopupContinue> self(this);
    dv::DOFade(*canvasGroup, 1.0f, kFadeSeconds).SetEase(dv::Ease::OutCubic).OnComplete([self] {
        if (self) self->gameObject().SetActive(false);
    });
}

void PopupContinue::Click_Again() {
    UiKit::PlayEffect(SoundList::sound_play_sfx_in);
    SetAdPanelShown(true);
    gameObject().SetActive(false);
    StartAdWatch();
}

void PopupContinue::Click_NoThanks() {
    StopAdWatch();
    LoadScene(Data::scene_result);
}

void PopupContinue::Click_Home() {
    StopAdWatch();
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    LoadScene(Data::scene_home);
}

void PopupContinue::Click_AdBack() {
    if (adRequested_) return;
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
    StopAdWatch();
    SetAdPanelShown(false);
    ShowSettled();
}

void PopupContinue::WaitForAd() {
    if (!adWatch_.IsActive()) StartAdWatch();
    if (adRequested_) return;
    adRequested_ = true;
    adDeadline_ = dv::Time::unscaledTime() + kAdWaitSeconds;
}

bool PopupContinue::isWaitingAd() const {
    return adWatch_.IsActive() && adRequested_;
}

void PopupContinue::AdUnavailable() {
    if (!isWaitingAd()) return;
    StopAdWatch();
    if (AdmobManager* ads = AdmobManager::Instance()) {
        if (ads->BlackBackground) ads->BlackBackground->SetActive(false);
        // A video that turns up after all must not pay a continue the player was told is not coming.
        ads->callbackMethod = nullptr;
        if (ads->rewardedAd) {
            ads->rewardedAd->Destroy();
            ads->rewardedAd.reset();
        }
    }
    // Asking for the ad took the run's continue; no ad was watched, so it is the player's again.
    if (CtrGame* game = CtrGame::instance()) game->isContinue = false;
    // The request started the music again for the continue; the run is still over.
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseBGM();

    SetAdPanelShown(false);
    ShowSettled();
    if (CommonUI* common = CommonUI::Current()) {
        CommonUI& overlay = *common;
        // The ad manager may have said so already.
        const bool saying =
            overlay.toastSequence.isRunning() && overlay.textToast && overlay.textToast->text() == kNoAdToast;
        if (!saying) overlay.SetToast(kNoAdToast, CommonUI::kToastSeconds);
    }
}

dv::Sequence PopupContinue::ScoreCo() {
    co_await ScoreCountUp(*this, textScore, btnNoThanks);
}

void PopupContinue::StartAdWatch() {
    StopAdWatch();
    adSignals_ = std::make_shared<AdSignals>();
    // A tween rather than a sequence: the popup is hidden while the offer's panel is up, and a
    // hidden popup's sequences stop. Real time, like the ad itself.
    adWatch_ = dv::DOTweenValue(0.0f, 1.0f, 1.0f, [this](float) { WatchAd(); })
                   .SetEase(dv::Ease::Linear)
                   .SetLoops(-1)
                   .SetUpdate(true)
                   .SetTarget(this);
}

void PopupContinue::StopAdWatch() {
    adWatch_.Kill();
    adWatch_ = {};
    adRequested_ = false;
    adSawCover_ = false;
    adFollowed_.reset();
}

void PopupContinue::WatchAd() {
    const CtrGame* game = CtrGame::instance();
    AdmobManager* ads = AdmobManager::Instance();
    const bool cover = AdCoverShown(ads);
    const double now = dv::Time::unscaledTime();
    if (!adRequested_) {
        // Asking for the ad puts the manager's cover up (or spends the continue, for a turn loop that
        // spends it up front). Until then the player is still making up their mind; no clock runs.
        if (!cover && !(game && game->isContinue)) return;
        adRequested_ = true;
        adDeadline_ = now + kAdWaitSeconds;
    }
    if (cover) adSawCover_ = true;
    if (ads && ads->rewardedAd) Follow(ads->rewardedAd);

    if (adSignals_ && adSignals_->opened && !adSignals_->failed) {
        // The video is on screen; its close pays the reward, and the reward closes this popup.
        StopAdWatch();
        return;
    }
    // The ad manager keeps its own clock and tells the player itself; while it still waits, it is given
    // a moment past the deadline before this popup takes over.
    const bool managerWaiting = ads && ads->isRequesting();
    const bool coverGone = adSawCover_ && !cover && !managerWaiting;
    const bool late = now >= adDeadline_ + (managerWaiting ? kAdGraceSeconds : 0.0);
    if ((adSignals_ && adSignals_->failed) || coverGone || late) AdUnavailable();
}

void PopupContinue::Follow(const std::shared_ptr<dv::RewardedAd>& ad) {
    if (adFollowed_.lock() == ad) return;
    adFollowed_ = ad;
    std::shared_ptr<AdSignals> signals = adSignals_;
    ad->OnAdFullScreenContentOpened += [signals] { signals->opened = true; };
    ad->OnAdFullScreenContentFailed += [signals](const dv::AdError&) { signals->failed = true; };
}

void PopupContinue::ShowSettled() {
    gameObject().SetActive(true);
    if (canvasGroup) {
        dv::DOKill(*canvasGroup);
        canvasGroup->setAlpha(1);
    }
    if (popupBg) {
        dv::DOKill(popupBg->transform());
        popupBg->transform().setLocalScale({1, 1, 1});
    }
    if (btnNoThanks) {
        dv::DOKill(btnNoThanks->transform());
        btnNoThanks->transform().setLocalScale({1, 1, 1});
    }
    const PlayManager* manager = PlayManager::Instance();
    if (textScore) textScore->setText(Utility::ChangeThousandsSeparator(manager ? manager->score : 0));
}
