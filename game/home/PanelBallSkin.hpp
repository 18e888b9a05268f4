#pragma once

#include "engine/core/Object.hpp"
#include "game/frame/PanelBase.hpp"
#include "game/progression/EggClass.hpp"

#include <array>

namespace dv {
class Button;
class GameObject;
class Image;
struct Sprite;
class Text;
class Transform;
}  // namespace dv

// The egg shop: eggs bought with gems behind the panel's own confirmation, a free rare egg and an
// ad-paid free epic egg once a day each, and the two exchanges between gems and coins. The stronger
// eggs unlock with the player level. Opening an egg is the hatching overlay's (CharacterGetSystem).
class PanelBallSkin : public PanelBase {
  public:
    // The exchanges: strictly more than the price must be stored (exactly the price is not enough).
    static constexpr int kCoinByGemPrice = 200;
    static constexpr int kCoinByGemAmount = 900;
    static constexpr int kGemByCoinPrice = 1000;
    static constexpr int kGemByCoinAmount = 180;
    // The player levels from which the epic and the legendary eggs are sold.
    static constexpr int kEpicEggLevel = 5;
    static constexpr int kLegendryEggLevel = 10;

    // Where each exchange's fly-in starts.
    dv::Ref<dv::Transform> CoinBuyButton;
    dv::Ref<dv::Transform> GemBuyButton;
    dv::Ref<dv::GameObject> epicDragonEggLockPenel;
    dv::Ref<dv::GameObject> legendryDragonEggLockPenel;
    dv::Ref<dv::Button> epicDragonEggButton;
    dv::Ref<dv::Button> legendryDragonEggButton;
    dv::Ref<dv::GameObject> dailyFreeRareDonePanel;
    dv::Ref<dv::GameObject> dailyFreeEpicDonePanel;
    dv::Ref<dv::Button> dailyFreeRareButton;
    dv::Ref<dv::Button> dailyFreeEpicButton;
    dv::Ref<dv::GameObject> dailyFreeEpicAdPanel;
    // Price in gems and picture of each egg, by EggClass.
    std::array<int, kEggClassCount> EggPrices{};
    std::array<const dv::Sprite*, kEggClassCount> EggSprites{};
    dv::Ref<dv::GameObject> buyPopupPanel;
    dv::Ref<dv::Image> buyPopupImage;
    dv::Ref<dv::Text> buyPopupPrice;
    int selectEggClass = 0;

    // Level locks and today's free-egg states; run each time the panel is opened from home.
    void SetData() override;
    void DailyGiftRare();
    void DailyGiftEpic();
    void DailyGiftEpicAdOn();
    void DailyGiftEpicAdRewardGet();
    void BuyEgg(int eggClass);
    void BuySuccess();
    void BuyCoinByGem();
    void BuyGemByCoin();
    void SoundEffectClose();
};
