/*
 * Shows the player's statistics and switches the page between its information view and icon-change
 * mode. The mode itself is the carousel's isOn flag, and SetInfoGroup only dresses the page to
 * match. Click_ChangeIcon enters the mode by calling SetInfoGroup(false) and then OnScroll. The
 * way back starts in the carousel, whose OffScroll calls SetInfoGroup(true) through CtrHome.
 */
#include "game/home/PanelMyPage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/MyInfo.hpp"
#include "game/home/PanelMyPageScroll.hpp"

#include <string>

namespace {

void SetNumber(const dv::Ref<dv::Text>& label, int value) {
    if (label) label->setText(Utility::ChangeThousandsSeparator(value));
}

}  // namespace

void PanelMyPage::SetMyPage() {
    if (textName) textName->setText(GameData::NickName);
    SetNumber(textBestScore, GameData::BestScore);
    if (textTurn) textTurn->setText("TURN " + std::to_string(GameData::BestTurn));
    SetNumber(textCountPlay, GameData::CountPlay);
    SetNumber(textCountBreakBricks, GameData::CountBreakBricks);
    SetNumber(textCountAllClear, GameData::CountAllClear);
    SetNumber(textCountLuckyBonus, GameData::CountLuckyBonus);
    SetNumber(textCountHighestCombo, GameData::CountHighestCombo);
    if (sliderExpBar) {
        const float maxExp = GameData::PlayerMaxExp();
        // The slider takes a fraction, so 30 of 120 experience gives 0.25. A maximum of zero shows
        // an empty bar instead of dividing by it.
        sliderExpBar->setValue(maxExp > 0 ? GameData::PlayerExp / maxExp : 0.0f);
    }
    if (textLevel) textLevel->setText(std::to_string(GameData::PlayerLevel));
}

void PanelMyPage::Open() {
    // SetData must come first, as it places the icons and settles the stored choice. OffScroll
    // then hides the other icons and puts the page in its information view.
    if (panelMyPageScroll) {
        panelMyPageScroll->SetData();
        panelMyPageScroll->OffScroll();
    }
    PanelBase::Open();
}

// True means the information view, false icon-change mode. Each tween is preceded by DOKill, so
// that switching quickly back and forth does not leave an older fade or scale pulling against the
// new one.
void PanelMyPage::SetInfoGroup(bool value) {
    CoinGem* bar = CommonUI::CurrentBar();
    if (!value) {
        if (bar) bar->Show();
        if (myInfoGroup) {
            dv::DOKill(*myInfoGroup);
            dv::DOFade(*myInfoGroup, 0.0f, 0.2f).SetEase(dv::Ease::OutCubic);
        }
        if (iconButtons) {
            dv::DOKill(iconButtons->transform());
            dv::DOScale(iconButtons->transform(), 1.0f, 0.2f).SetEase(dv::Ease::OutBack);
        }
    } else {
        if (bar) bar->Hide();
        if (iconButtons) {
            dv::DOKill(iconButtons->transform());
            // The buttons vanish at once in this direction, and grow back with a tween when
            // icon-change mode begins.
            iconButtons->transform().setLocalScale({0, 0, 1});
        }
        if (myInfoGroup) {
            dv::DOKill(*myInfoGroup);
            dv::DOFade(*myInfoGroup, 1.0f, 0.25f).SetEase(dv::Ease::OutCubic);
        }
    }
    if (btnChange) btnChange->SetActive(value);
}

void PanelMyPage::Click_ChangeIcon() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    SetInfoGroup(false);
    if (panelMyPageScroll) panelMyPageScroll->OnScroll();
}

void PanelMyPage::Close() {
    if (!isOpen) return;
    // In icon-change mode the call is used up by leaving the mode, and the page stays open. Home's
    // _MyInfo is set again only on a real close.
    if (panelMyPageScroll && panelMyPageScroll->isOn) {
        panelMyPageScroll->OffScroll();
        UiKit::PlayEffect(SoundList::sound_common_btn_close);
        return;
    }
    if (CtrHome* home = CtrHome::Current(); home && home->_MyInfo) home->_MyInfo->SetMyInfo();
    PanelBase::Close();
}
