/*
 * One icon of the carousel: it scales itself, becomes the player's choice, or gets bought. InIt
 * must run first, since Select does nothing without the link to the carousel. BuyItem only checks
 * and asks; the charge and the unlock happen in BuySuccess, reached from the ad's callback or the
 * popup's OK button. The carousel's buttons are refreshed after each change.
 */
#include "game/home/PanelMyPageScrollContent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Button.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelMyPageScroll.hpp"
#include "game/home/PanelShop.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/services/AdmobManager.hpp"

void PanelMyPageScrollContent::InIt(PanelMyPageScroll* scroll, int iconId) {
    panelMyPageScroll = scroll;
    id = iconId;
    // The first child serves as the selection frame; an icon without children simply has none, and
    // later uses test for that.
    if (transform().childCount() > 0) selectFrame = &transform().GetChild(0)->gameObject();
}

void PanelMyPageScrollContent::Active(float time) {
    // Stops a shrink that has just begun, so the two tweens do not fight over the scale. Select
    // depends on this.
    dv::DOKill(transform());
    dv::DOScale(transform(), 1.0f, time).SetEase(dv::Ease::OutQuad);
    transform().SetAsLastSibling();
}

void PanelMyPageScrollContent::Deactive(float time) {
    dv::DOKill(transform());
    dv::DOScale(transform(), kInactiveScale, time).SetEase(dv::Ease::OutQuad);
    transform().SetAsFirstSibling();
}

void PanelMyPageScrollContent::Select() {
    PanelMyPageScroll* scroll = panelMyPageScroll.get();
    if (!scroll) return;
    // The previous icon may be this very one, as when the page is opened again. Its frame and size
    // are therefore reset first, and the lines below restore them.
    if (PanelMyPageScrollContent* previous = scroll->selectIcon.get()) {
        previous->Deselect();
        previous->Deactive(0.25f);
    }
    scroll->selectIcon = this;
    // The frame is shown only in icon-change mode; OnScroll turns it on later for an icon selected
    // outside it.
    if (selectFrame) selectFrame->SetActive(scroll->isOn);
    // Stored before SetButtons, which compares the centre icon with this value to choose between
    // the select button and the selected mark.
    GameData::Select_Icon = id;
    scroll->SetButtons();
    Active(0.25f);
}

void PanelMyPageScrollContent::Deselect() {
    OffSelectFrame();
}

void PanelMyPageScrollContent::OnSelectFrame() {
    if (selectFrame) selectFrame->SetActive(true);
}

void PanelMyPageScrollContent::OffSelectFrame() {
    if (selectFrame) selectFrame->SetActive(false);
}

void PanelMyPageScrollContent::BuyItem() {
    if (costType == CostType::Ads) {
        // Ad-priced icons unlock after a watched rewarded ad of the access-bonus kind.
        AdmobManager* ads = AdmobManager::Instance();
        if (!ads) return;
        dv::Ref<PanelMyPageScrollContent> self(this);
        ads->AdOn(
            [self] {
                if (self) self->BuySuccess();
            },
            AdmobManager::kAccessBonus);
        return;
    }
    if (costType != CostType::Gem && costType != CostType::Coin) return;
    const int balance = costType == CostType::Gem ? GameData::Gem.get() : GameData::Coin.get();
    // A balance equal to the cost is enough. BuySuccess does not test it again, so this check has
    // to come before the popup.
    if (balance < cost) {
        if (CommonUI* overlay = CommonUI::Current())
            overlay->SetToast(PanelShop::kNotEnoughToast, CommonUI::kToastSeconds);
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    CtrHome* home = CtrHome::Current();
    PopupBuy* popup = home ? home->_PopupBuy.get() : nullptr;
    if (!popup || !popup->buttonOK) return;
    dv::Ref<PanelMyPageScrollContent> self(this);
    popup->buttonOK->onClick.AddListener([self] {
        if (self) self->BuySuccess();
    });
    popup->SetIcon(id);
}

// An ad-priced icon skips both charges and is only unlocked. Buying does not select: Select_Icon
// is left alone, so the player still has to press select.
void PanelMyPageScrollContent::BuySuccess() {
    CommonUI* overlay = CommonUI::Current();
    CoinGem* bar = overlay ? overlay->_CoinGem.get() : nullptr;
    if (costType == CostType::Gem) {
        GameData::Gem -= cost;
        if (bar) bar->SetGem();
    } else if (costType == CostType::Coin) {
        GameData::Coin -= cost;
        if (bar) bar->SetCoin();
    }
    if (PanelMyPageScroll* scroll = panelMyPageScroll.get()) {
        // The unlock must be stored before SetButtons reads it, or the buy button would stay up.
        scroll->UnlockIconByNum(id);
        scroll->SetButtons();
    }
}
