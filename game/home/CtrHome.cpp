/*
 * Controls the home screen by redrawing it from the stored record and the play limit. SetData
 * hides the widgets, refreshes labels and buttons, then lets a sequence show the home one frame
 * later; both refills end by calling it again. The three-argument SetHomeUI swaps the home with a
 * panel one after the other, while the one-argument form just scales the home behind a sheet. Ad
 * rewards and tween endings arrive later, so their callbacks hold references and test them first.
 * Update and LateUpdate share a flag that decides who owns the back key.
 */
#include "game/home/CtrHome.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/platform/Url.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PanelBase.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/GetItem.hpp"
#include "game/home/MyInfo.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/home/PanelMyPage.hpp"
#include "game/home/PanelNickName.hpp"
#include "game/home/PanelRanking.hpp"
#include "game/home/PanelShop.hpp"
#include "game/home/PanelStart.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/home/PopupExit.hpp"
#include "game/home/UiWorldPoint.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/services/AdmobManager.hpp"

#include <cstdio>
#include <string>

namespace {

constexpr float kHomeFadeTime = 0.25f;
constexpr float kHiddenHomeScale = 1.15f;
constexpr float kClosedPanelScale = 0.95f;
constexpr float kShrunkHomeScale = 0.9f;
constexpr float kSheetTime = 0.2f;
constexpr float kDimmedAlpha = 0.3f;
constexpr double kRewardDelay = 0.5;
constexpr double kSecondRewardDelay = 0.2;

void SetShown(const dv::Ref<dv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void WithAlpha(dv::Graphic* graphic, float alpha) {
    if (graphic) graphic->setColor(graphic->color().withAlpha(alpha));
}

}  // namespace

CtrHome* CtrHome::Current() {
    PlayManager* playManager = PlayManager::Instance();
    // The cast yields null when the screen in front is of another type, so callers must test the
    // result.
    return playManager ? dynamic_cast<CtrHome*>(playManager->currentBase()) : nullptr;
}

void CtrHome::Start() {
    SetData();
    if (dailyReward) dailyReward();
}

void CtrHome::SetData() {
    // The home is hidden with no duration before the panels are reset, so that the refresh is
    // followed by a fresh fade-in.
    SetHomeUI(false, nullptr, 0.0f);
    // The date check comes before the labels and buttons below are filled, so they show the record
    // as the check leaves it.
    GameData::CheckDailyDate();
    if (CoinGem* bar = CommonUI::CurrentBar()) {
        bar->SetCoin();
        bar->SetGem();
        bar->SetBook();
    }
    if (static_cast<std::string>(GameData::NickName).empty()) GameData::NickName = "Player";

    if (panelRanking) panelRanking->UIReset();
    if (panelStart) panelStart->UIReset();
    if (panelMyPage) panelMyPage->UIReset();
    if (panelBallSkin) panelBallSkin->UIReset();
    if (panelShop) panelShop->UIReset();
    if (_PopupBuy) _PopupBuy->UIReset();

    LimitManager* limit = LimitManager::Instance();
    // Without a limit manager the count is taken as 0, which dims the play button and prints 0.
    const int plays = limit ? limit->playCount : 0;
    const float alpha = plays <= 0 ? kDimmedAlpha : 1.0f;
    WithAlpha(PlayButtonText.get(), alpha);
    WithAlpha(PlayButtonImage.get(), alpha);
    if (PlayableCountText) PlayableCountText->setText(std::to_string(plays));

    SetRewardButton();
    SetShown(settingObjHaptic, false);
    if (!static_cast<std::string>(GameData::NickName).empty()) StartSequence(ShowHomeNextFrame());
}

dv::Sequence CtrHome::ShowHomeNextFrame() {
    co_await dv::NextFrame();
    if (_MyInfo) _MyInfo->SetMyInfo();
    if (panelMyPage) panelMyPage->SetMyPage();
    SetHomeUI(true, nullptr, kHomeFadeTime);
}

void CtrHome::SetMyInfoMyPage() {
    StartSequence(ShowHomeNextFrame());
}

void CtrHome::ShowHomeWidgets(float t) {
    if (!canvasGroupHome) return;
    dv::CanvasGroup& home = *canvasGroupHome;
    // The fade runs on the group and the scale on its transform, so both have to be stopped. A
    // hide still under way would otherwise pull against the new tweens and switch the home off
    // when it finished.
    dv::DOKill(home);
    dv::DOKill(home.transform());
    home.gameObject().SetActive(true);
    dv::DOFade(home, 1.0f, t).SetEase(dv::Ease::OutCubic);
    dv::DOScale(home.transform(), 1.0f, t).SetEase(dv::Ease::OutBack);
}

void CtrHome::SetHomeUI(bool value, dv::CanvasGroup* targetGroup, float t) {
    if (value) {
        if (CoinGem* bar = CommonUI::CurrentBar()) bar->Show();
        if (!targetGroup) {
            ShowHomeWidgets(t);
            return;
        }
        dv::DOKill(*targetGroup);
        dv::DOKill(targetGroup->transform());
        dv::DOFade(*targetGroup, 0.0f, t).SetEase(dv::Ease::OutCubic);
        dv::Ref<dv::CanvasGroup> panel(targetGroup);
        dv::Ref<CtrHome> self(this);
        // The home comes back from the completion of the panel's scale, so the two never overlap.
        // With t at 0.25, the panel is switched off at 0.25 s and the home is fully back at about
        // 0.5 s. The panel goes inactive before the home starts to show.
        dv::DOScale(targetGroup->transform(), kClosedPanelScale, t)
            .SetEase(dv::Ease::OutCubic)
            .OnComplete([panel, self, t] {
                if (panel) panel->gameObject().SetActive(false);
                if (self) self->ShowHomeWidgets(t);
            });
        return;
    }
    dv::Ref<dv::CanvasGroup> panel(targetGroup);
    dv::Ref<PanelRanking> ranking = panelRanking;
    // Kept as a callable because it runs either at once or when the home has finished hiding. It
    // captures references rather than the raw pointer, since the panel may be destroyed during
    // that wait. With no target group it does nothing, which is how SetData hides the home alone.
    auto showPanel = [panel, ranking, t] {
        if (!panel) return;
        panel->gameObject().SetActive(true);
        dv::DOKill(*panel);
        dv::DOKill(panel->transform());
        dv::DOFade(*panel, 1.0f, t).SetEase(dv::Ease::OutCubic);
        dv::DOScale(panel->transform(), 1.0f, t).SetEase(dv::Ease::OutCubic);
        // The ranking list is requested when its own panel is the one being shown, recognised by
        // comparing the canvas groups. Other panels pass this by.
        if (ranking && ranking->canvasGroup.get() == panel.get()) ranking->ShowRanking();
    };
    // With no home widgets there is no tween to wait for, so the panel is shown directly.
    if (!canvasGroupHome) {
        showPanel();
        return;
    }
    dv::CanvasGroup& home = *canvasGroupHome;
    dv::DOKill(home);
    dv::DOKill(home.transform());
    dv::DOFade(home, 0.0f, t).SetEase(dv::Ease::OutSine);
    dv::Ref<dv::CanvasGroup> homeRef(&home);
    dv::DOScale(home.transform(), kHiddenHomeScale, t)
        .SetEase(dv::Ease::OutSine)
        .OnComplete([homeRef, showPanel] {
            if (homeRef) homeRef->gameObject().SetActive(false);
            showPanel();
        });
}

// Unlike the three-argument form, this leaves the home active and its alpha untouched: it stays
// visible behind the sheet at 0.9 of its size. The currency bar changes size along with it.
void CtrHome::SetHomeUI(bool value) {
    if (!canvasGroupHome) return;
    dv::Transform& home = canvasGroupHome->transform();
    dv::DOKill(home);
    CoinGem* bar = CommonUI::CurrentBar();
    if (value) {
        dv::DOScale(home, 1.0f, 0.2f).SetEase(dv::Ease::InOutCubic);
        if (bar) bar->SetLargeSize();
    } else {
        dv::DOScale(home, kShrunkHomeScale, 0.25f).SetEase(dv::Ease::OutCubic);
        if (bar) bar->SetSmallSize();
    }
}

void CtrHome::SetRewardButton() {
    LimitManager* limit = LimitManager::Instance();
    // A missing limit manager counts as no gift available, so the two "not" objects are shown.
    // Each pair is set from the same value and its opposite, which keeps exactly one look on.
    const bool can = limit && limit->CanWatchAd();
    SetShown(CanRewardImage, can);
    SetShown(CanRewardText, can);
    SetShown(NotRewardImage, !can);
    SetShown(NotRewardText, !can);
}

void CtrHome::ClickPlay() {
    // A dimmed play button means no play is left: it offers the refill, as the stage button does,
    // instead of starting a run the allowance cannot pay for.
    LimitManager* limit = LimitManager::Instance();
    if (limit && limit->playCount <= 0) {
        UiKit::PlayEffect(SoundList::sound_common_btn_in);
        ShowRechargePopUp();
        return;
    }
    if (panelStart) panelStart->SetPanelStart();
}

void CtrHome::Click_StageSelect() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    LimitManager* limit = LimitManager::Instance();
    if (!limit || limit->playCount <= 0) {
        ShowRechargePopUp();
        return;
    }
    if (panelStageSelecting) {
        // The list is filled before it opens, so it appears with current contents.
        panelStageSelecting->SetData();
        panelStageSelecting->Open();
    }
}

std::string CtrHome::RechargeTimeLabel(int hours, int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

void CtrHome::ShowRechargePopUp() {
    if (LimitManager* limit = LimitManager::Instance(); limit && RechargeTimeText) {
        const auto left = limit->GetTimeRemainingToRecharge();
        const int hours = static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(left).count());
        // The cast gives the total minutes, hours included, so the remainder is what belongs after
        // the colon. For 3 h 5 min the total is 185, and 185 % 60 leaves 5. Seconds are cut off,
        // so the label reads up to a minute low.
        const int minutes =
            static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(left).count() % 60);
        RechargeTimeText->setText(RechargeTimeLabel(hours, minutes));
    }
    SetShown(PlayCountRechargePopUp, true);
    // Counts 0 to 3 keep the button, which allows four ad refills; at 4 it is hidden. The count is
    // read when the popup opens, and RefillByAdCo raises it after a reward.
    if (AdPlayGetButton) AdPlayGetButton->SetActive(GameData::PlayGetByAdCount <= kMaxAdRefillIndex);
}

void CtrHome::CloseRechargePopUp() {
    SetShown(PlayCountRechargePopUp, false);
}

void CtrHome::CloseDailyGiftPanel() {
    SetShown(DailyGiftPanel, false);
}

void CtrHome::Click_Ball() {
    if (!panelBallSkin) return;
    panelBallSkin->SetData();
    panelBallSkin->Open();
}

void CtrHome::Click_Shop() {
    if (panelShop) panelShop->Open();
}

void CtrHome::Click_MyPage() {
    // The bar is hidden here and comes back through the three-argument SetHomeUI, which shows it
    // whenever the home is brought back.
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Hide();
    if (panelMyPage) panelMyPage->Open();
}

void CtrHome::Click_Ranking() {
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Hide();
    if (panelRanking) panelRanking->Open();
}

void CtrHome::Click_Settings() {
    // The old state is kept because isOpenSetting flips below, before the home is told. Opening
    // passes false to SetHomeUI and shrinks the home; closing passes true and restores it.
    const bool wasOpen = isOpenSetting;
    if (!wasOpen) {
        if (settingDim) {
            settingDim->gameObject().SetActive(true);
            // Stops a fade-out left from a quick close, whose completion would switch the dim off
            // under the sheet that is just opening.
            dv::DOKill(*settingDim);
            dv::DOFade(*settingDim, 1.0f, kSheetTime);
        }
        if (panelSetting) {
            dv::DOKill(*panelSetting);
            dv::DOAnchorPosY(*panelSetting, posOpenY, kSheetTime).SetEase(dv::Ease::InOutCubic);
        }
        isOpenSetting = true;
        UiKit::PlayEffect(SoundList::sound_common_btn_in);
    } else {
        if (panelSetting) {
            dv::DOKill(*panelSetting);
            dv::DOAnchorPosY(*panelSetting, posCloseY, kSheetTime).SetEase(dv::Ease::OutCubic);
        }
        isOpenSetting = false;
        UiKit::PlayEffect(SoundList::sound_common_btn_close);
        if (settingDim) {
            dv::Ref<dv::Image> dim = settingDim;
            dv::DOKill(*settingDim);
            // The dim must stay active until its fade ends, or it would vanish at once while the
            // sheet is still sliding away.
            dv::DOFade(*settingDim, 0.0f, kSheetTime).OnComplete([dim] {
                if (dim) dim->gameObject().SetActive(false);
            });
        }
    }
    SetHomeUI(wasOpen);
    // By now the flag holds the new state, so the lock goes on as the sheet starts to move out and
    // off as it starts to leave.
    SetShown(lockScreen, isOpenSetting);
}

void CtrHome::BuyPlayCountByGem() {
    // A balance equal to the price is enough. The test must come before the subtraction, which
    // would otherwise take the stored books below zero.
    if (GameData::Book < Data::PlayByBookPrice) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        dv::Log::Info("be short of coins");
        return;
    }
    UiKit::PlayEffect(SoundList::sound_play_sfx_revival);
    GameData::Book -= Data::PlayByBookPrice;
    if (LimitManager* limit = LimitManager::Instance()) limit->RechargePlayCount(Data::maxPlayCount);
    CloseRechargePopUp();
    // Redraws the play count, the button's brightness and the book label from the values just
    // changed. It also replays the home's fade-in.
    SetData();
}

void CtrHome::BuyPlayCountByAd() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) return;
    dv::Ref<CtrHome> self(this);
    // The reward can arrive after the player has left this screen, so the callback holds a
    // reference and starts the refill if the screen still exists.
    ads->AdOn(
        [self] {
            if (self) self->StartSequence(self->RefillByAdCo());
        },
        AdmobManager::kPlayCount);
}

dv::Sequence CtrHome::RefillByAdCo() {
    // The half second lets the ad clear before the sound and the refill. The ad count goes up
    // after it, so an ad without a reward uses up none of the day's refills.
    co_await dv::Wait(kRewardDelay);
    GameData::PlayGetByAdCount += 1;
    UiKit::PlayEffect(SoundList::sound_play_sfx_revival);
    if (LimitManager* limit = LimitManager::Instance()) limit->RechargePlayCount(Data::maxPlayCount);
    CloseRechargePopUp();
    SetData();
}

void CtrHome::DailyRewardPageOn() {
    LimitManager* limit = LimitManager::Instance();
    if (!limit || !limit->CanWatchAd()) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    SetShown(DailyGiftPanel, true);
}

void CtrHome::RewardAdOn() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) return;
    dv::Ref<CtrHome> self(this);
    // The day's gift is used up only when the ad's reward arrives: an ad that never shows leaves it.
    ads->AdOn(
        [self] {
            if (!self) return;
            LimitManager* limit = LimitManager::Instance();
            // Asked again because time has passed since the gift panel opened: a second reward
            // arriving after the gift was taken must not pay twice.
            if (!limit || !limit->CanWatchAd()) return;
            // The gift has to be marked as used before the button is refreshed, because
            // SetRewardButton reads CanWatchAd.
            limit->WatchAdAndReward();
            self->SetRewardButton();
            self->StartSequence(self->DailyGiftCo());
        },
        AdmobManager::kDailyGift);
}

dv::Sequence CtrHome::DailyGiftCo() {
    co_await dv::Wait(kRewardDelay);
    UiKit::PlayEffect(SoundList::sound_common_sfx_gem);
    // The start point is read once, before the panel closes, so gems and coins leave from the same
    // spot. Without a gift button it is the zero point.
    const dv::Vec2 from = GiftButton ? UiWorldPoint(*GiftButton) : dv::Vec2{};
    if (GetItem* flyIn = CommonUI::CurrentFlyIn()) {
        flyIn->GetGem(kDailyGiftGems, from.x, from.y);
    } else {
        // With no fly-in to carry the grant, the amount is added to the record directly, so the
        // gift is paid even without the overlay.
        GameData::Gem += kDailyGiftGems;
    }
    // Gems go out 0.5 s after the reward and coins 0.2 s later, at about 0.7 s, so the two effects
    // start apart. The fly-in is looked up again afterwards because the overlay may have changed
    // during the wait.
    co_await dv::Wait(kSecondRewardDelay);
    if (GetItem* flyIn = CommonUI::CurrentFlyIn()) {
        flyIn->GetCoin(kDailyGiftCoins, from.x, from.y);
    } else {
        GameData::Coin += kDailyGiftCoins;
    }
    CloseDailyGiftPanel();
}

void CtrHome::Click_Review() {
    dv::Url::Open(Data::url_app);
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
}

void CtrHome::Click_OtherGames() {
    dv::Url::Open(Data::url_othergame);
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
}

void CtrHome::Click_Facebook() {
    dv::Url::Open(Data::url_facebook);
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
}

void CtrHome::Click_Restore() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
}

void CtrHome::ClickSoundOn() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
}

// Checks from front to back and closes one thing per call, so one key press takes the player back
// a single step. A new sheet belongs in this order at the depth where it is drawn.
bool CtrHome::CloseFrontSheet() {
    if (PanelNickName* nickName = dv::FindObjectOfType<PanelNickName>()) {
        UiKit::PlayEffect(SoundList::sound_common_btn_close);
        nickName->ClosePanel();
        return true;
    }
    if (PlayCountRechargePopUp && PlayCountRechargePopUp->activeSelf()) {
        UiKit::PlayEffect(SoundList::sound_common_btn_close);
        CloseRechargePopUp();
        return true;
    }
    if (DailyGiftPanel && DailyGiftPanel->activeSelf()) {
        UiKit::PlayEffect(SoundList::sound_common_btn_close);
        CloseDailyGiftPanel();
        return true;
    }
    if (isOpenSetting) {
        // Click_Settings is a toggle, so with the sheet out this closes it. It plays the closing
        // sound itself, which is why none is played here.
        Click_Settings();
        return true;
    }
    if (panelStart && panelStart->gameObject().activeSelf() && !panelStart->isClick) {
        panelStart->Close();
        return true;
    }
    return false;
}

void CtrHome::Update() {
    if (!dv::Input::GetKeyDown(dv::KeyCode::Escape)) return;
    PlayManager* playManager = PlayManager::Instance();
    // Leaves the key alone while a panel or popup is open, or was when the last frame ended, and
    // while an exit popup is already up, so a second one isn't stacked on it.
    if (!playManager || backKeyTaken_ || playManager->panelBase || playManager->isPopupOn || exitPopup_)
        return;
    // The buy popup is tested before the sheets, so it closes first and whatever lies under it
    // stays open for the next press.
    if (_PopupBuy && _PopupBuy->gameObject().activeSelf()) {
        UiKit::PlayEffect(SoundList::sound_common_btn_close);
        _PopupBuy->Click_Cancel();
        return;
    }
    if (CloseFrontSheet()) return;
    dv::PrefabRef prefab = dv::Resources::Load(kPopupExitTemplate);
    if (!prefab) return;
    dv::GameObject* popup = dv::Instantiate(*prefab, dv::Vec3{0, 0, 0}, 0.0f);
    exitPopup_ = popup->GetComponent<PopupExit>();
}

void CtrHome::LateUpdate() {
    PlayManager* playManager = PlayManager::Instance();
    // Sampled after the frame's updates for use in the next one. If a panel handles the key and
    // clears panelBase before this screen's Update runs, the live test there sees nothing open;
    // this saved value still stops the same press from bringing up the exit popup.
    backKeyTaken_ = playManager && (playManager->panelBase || playManager->isPopupOn);
}
