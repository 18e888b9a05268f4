/*
 * Sells currency packs by index. Gem packs are credited straight away, while a coin pack first
 * checks the gem balance, then hangs BuySuccess on the shared popup's OK button and opens that
 * popup; BuySuccess pays out the coins and takes the gems. Grants go through the overlay's GetItem
 * with the position of the pack's button, or are added to GameData directly when that is not
 * there.
 */
#include "game/home/PanelShop.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/GetItem.hpp"
#include "game/home/PopupBuy.hpp"
#include "game/home/UiWorldPoint.hpp"

namespace {

template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

dv::Vec2 FromButton(const std::vector<dv::Ref<dv::Transform>>& buttons, int id) {
    const dv::Ref<dv::Transform>* button = At(buttons, id);
    // A missing button gives a default position as the starting point, so the purchase still goes
    // through.
    return button && *button ? UiWorldPoint(**button) : dv::Vec2{};
}

}  // namespace

void PanelShop::Open() {
    // The label and value lists may differ in length, so the index is checked against both before
    // a label is set.
    for (std::size_t i = 0; i < textCoinValue.size(); ++i) {
        if (textCoinValue[i] && i < buyCoinValue.size())
            textCoinValue[i]->setText(Utility::ChangeThousandsSeparator(buyCoinValue[i]));
        if (i < textCoinCost.size() && textCoinCost[i] && i < buyCoinCost.size())
            textCoinCost[i]->setText(Utility::ChangeThousandsSeparator(buyCoinCost[i]));
    }
    for (std::size_t i = 0; i < buyGemValue.size(); ++i) {
        if (i < textGemValue.size() && textGemValue[i])
            textGemValue[i]->setText(Utility::ChangeThousandsSeparator(buyGemValue[i]));
    }
    PanelBase::Open();
}

void PanelShop::Click_BuyGem(int id) {
    if (id < 0 || id >= static_cast<int>(kGemPackAmounts.size())) return;
    const int amount = kGemPackAmounts[static_cast<std::size_t>(id)];
    const dv::Vec2 from = FromButton(listTransformGem, id);
    CommonUI* overlay = CommonUI::Current();
    if (overlay && overlay->_GetItem) {
        overlay->_GetItem->GetGem(amount, from.x, from.y);
    } else {
        GameData::Gem += amount;
    }
}

void PanelShop::Click_BuyCoin(int id) {
    const int* cost = At(buyCoinCost, id);
    const int* value = At(buyCoinValue, id);
    if (!cost || !value) return;
    // Pack 1 costs 50 gems by default: a balance of 49 stops here with the error sound and a
    // toast, while 50 goes on to the popup.
    if (GameData::Gem < *cost) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        if (CommonUI* overlay = CommonUI::Current())
            overlay->SetToast(kNotEnoughToast, CommonUI::kToastSeconds);
        return;
    }
    CtrHome* home = CtrHome::Current();
    PopupBuy* popup = home ? home->_PopupBuy.get() : nullptr;
    if (!popup || !popup->buttonOK) return;
    dv::Ref<PanelShop> self(this);
    // The pack id travels inside the listener, so the popup needs to know nothing of the shop. It
    // is added before SetGem opens the popup.
    popup->buttonOK->onClick.AddListener([self, id] {
        if (self) self->BuySuccess(id);
    });
    popup->SetGem(id, *value);
}

void PanelShop::BuySuccess(int id) {
    const int* cost = At(buyCoinCost, id);
    const int* value = At(buyCoinValue, id);
    if (!cost || !value) return;
    const dv::Vec2 from = FromButton(listTransformCoin, id);
    CommonUI* overlay = CommonUI::Current();
    if (overlay && overlay->_GetItem) {
        overlay->_GetItem->GetCoin(*value, from.x, from.y);
    } else {
        GameData::Coin += *value;
    }
    // The gems are deducted before the currency bar is told of the change.
    GameData::Gem -= *cost;
    if (overlay && overlay->_CoinGem) overlay->_CoinGem->SetGem();
}
