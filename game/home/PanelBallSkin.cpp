/*
 * Fills the egg shop's locks and daily covers, and turns its button presses into eggs or currency.
 * A gem purchase takes two steps: BuyEgg stores the chosen class and shows the confirmation, then
 * BuySuccess charges for the stored class. The free epic egg takes three: DailyGiftEpic shows the
 * ad panel, DailyGiftEpicAdOn starts the ad, and its callback gives the reward. Bought and free
 * eggs alike end in OpenEggOf, which hands them to CharacterGetSystem. Balances live in GameData,
 * so a charge is followed by a refresh of the spent currency on the current bar, if there is one.
 */
#include "game/home/PanelBallSkin.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/RewardFlyIn.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/services/AdmobManager.hpp"

#include <string>

namespace {

void Show(const dv::Ref<dv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Lock(const dv::Ref<dv::Button>& button, const dv::Ref<dv::GameObject>& cover) {
    if (button) button->interactable = false;
    Show(cover, true);
}

// paidGems travels with the egg so that a purchase can be undone: with no hatching system, an egg
// bought for 300 puts 300 gems back. Free eggs keep the default 0 and have nothing to return.
void OpenEggOf(EggClass eggClass, int paidGems = 0) {
    if (CharacterGetSystem* hatching = CharacterGetSystem::instance()) {
        hatching->EggOpen(eggClass, paidGems);
    } else if (paidGems > 0) {
        // Nothing can hatch it here; the gems go back rather than vanish.
        GameData::Gem += paidGems;
    }
}

}  // namespace

// Locks and covers are only added here, so the panel's objects must start out unlocked and
// uncovered. Level 4 locks both stronger eggs, level 5 to 9 only the legendary one, and level 10
// neither. Without a LimitManager the daily covers stay as they are.
void PanelBallSkin::SetData() {
    const int level = GameData::PlayerLevel;
    if (level < kEpicEggLevel) {
        Lock(epicDragonEggButton, epicDragonEggLockPenel);
        Lock(legendryDragonEggButton, legendryDragonEggLockPenel);
    } else if (level < kLegendryEggLevel) {
        Lock(legendryDragonEggButton, legendryDragonEggLockPenel);
    }
    LimitManager* limit = LimitManager::Instance();
    if (limit && !limit->CanDailyGiftRareEggWatchAd()) Show(dailyFreeRareDonePanel, true);
    if (limit && !limit->CanDailyGiftEpicEggWatchAd()) Show(dailyFreeEpicDonePanel, true);
}

void PanelBallSkin::DailyGiftRare() {
    LimitManager* limit = LimitManager::Instance();
    if (!limit || !limit->CanDailyGiftRareEggWatchAd()) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    // The day's allowance is spent before the egg opens, so another press meets the check above
    // and gets the error sound.
    limit->WatchDailyGiftRareEggAdAndReward();
    UiKit::PlayEffect(SoundList::sound_common_sfx_gem);
    OpenEggOf(EggClass::Rare);
    Show(dailyFreeRareDonePanel, true);
}

// Only offers the ad. The allowance is not used until DailyGiftEpicAdRewardGet, so leaving the ad
// panel costs the player nothing.
void PanelBallSkin::DailyGiftEpic() {
    LimitManager* limit = LimitManager::Instance();
    if (!limit || !limit->CanDailyGiftEpicEggWatchAd()) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    Show(dailyFreeEpicAdPanel, true);
}

void PanelBallSkin::DailyGiftEpicAdOn() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    // The callback may run after the panel is gone, so it holds a Ref and tests it instead of
    // using a bare this.
    dv::Ref<PanelBallSkin> self(this);
    ads->AdOn(
        [self] {
            if (self) self->DailyGiftEpicAdRewardGet();
        },
        AdmobManager::kDailyGiftEpicEgg);
}

void PanelBallSkin::DailyGiftEpicAdRewardGet() {
    LimitManager* limit = LimitManager::Instance();
    // The ad may close after the day's egg was already taken (two ads started in a row).
    if (!limit || !limit->CanDailyGiftEpicEggWatchAd()) return;
    limit->WatchDailyGiftEpicEggAdAndReward();
    OpenEggOf(EggClass::Epic);
    Show(dailyFreeEpicDonePanel, true);
    Show(dailyFreeEpicAdPanel, false);
}

void PanelBallSkin::BuyEgg(int eggClass) {
    // The class indexes both egg arrays below and again in BuySuccess, which does no range check
    // of its own, so a bad value must stop here before it is stored.
    if (eggClass < 0 || eggClass >= kEggClassCount) return;
    UiKit::PlayEffect(SoundList::sound_common_sfx_gem);
    selectEggClass = eggClass;
    const auto index = static_cast<std::size_t>(eggClass);
    if (buyPopupImage) buyPopupImage->sprite = EggSprites[index];
    if (buyPopupPrice) buyPopupPrice->setText(std::to_string(EggPrices[index]));
    Show(buyPopupPanel, true);
}

void PanelBallSkin::BuySuccess() {
    const int price = EggPrices[static_cast<std::size_t>(selectEggClass)];
    // A balance equal to the price is enough here, unlike in the two exchanges below: 300 gems buy
    // a 300-gem egg and leave 0.
    if (GameData::Gem < price) {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
        return;
    }
    GameData::Gem -= price;
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->SetGem();
    UiKit::PlayEffect(SoundList::sound_common_sfx_coin);
    Show(buyPopupPanel, false);
    // The price goes along so that OpenEggOf can refund it.
    OpenEggOf(static_cast<EggClass>(selectEggClass), price);
}

void PanelBallSkin::BuyCoinByGem() {
    // With 200 gems the exchange is refused; with 201 it grants 900 coins and leaves 1 gem. Only
    // the gem counter is refreshed here, as the coins go through RewardFlyIn.
    if (GameData::Gem > kCoinByGemPrice) {
        RewardFlyIn::Grant(ItemGetType::Coin, kCoinByGemAmount, CoinBuyButton.get());
        GameData::Gem -= kCoinByGemPrice;
        if (CoinGem* bar = CommonUI::CurrentBar()) bar->SetGem();
        UiKit::PlayEffect(SoundList::sound_common_sfx_coin);
    } else {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
    }
}

void PanelBallSkin::BuyGemByCoin() {
    // Mirrors BuyCoinByGem: 1000 coins are refused, while 1001 leave 1 coin and grant 180 gems.
    if (GameData::Coin > kGemByCoinPrice) {
        RewardFlyIn::Grant(ItemGetType::Gem, kGemByCoinAmount, GemBuyButton.get());
        GameData::Coin -= kGemByCoinPrice;
        if (CoinGem* bar = CommonUI::CurrentBar()) bar->SetCoin();
        UiKit::PlayEffect(SoundList::sound_common_sfx_coin);
    } else {
        UiKit::PlayEffect(SoundList::sound_common_sfx_error);
    }
}

void PanelBallSkin::SoundEffectClose() {
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
}
