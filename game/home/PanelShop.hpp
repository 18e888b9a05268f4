#pragma once

#include "game/frame/PanelBase.hpp"

#include <array>
#include <vector>

namespace dv {
class CanvasGroup;
class Text;
class Transform;
}  // namespace dv

// The shop: six gem packs granted at once, and three coin packs bought with gems after the shared buy
// popup's confirmation. Every grant flies from its pack's button into the currency bar.
class PanelShop : public PanelBase {
  public:
    // What a gem pack grants, whatever the labels say.
    static constexpr std::array<int, 6> kGemPackAmounts{30, 80, 170, 360, 950, 2000};
    static constexpr const char* kNotEnoughToast = "Not enough coin.";

    // A free offer the shop shows no button for.
    int freeGemValue = 3;
    int freeCoinValue = 19;
    // The packs as shown; position i of the three coin arrays is coin pack i.
    std::vector<int> buyGemValue{30, 80, 170, 360, 950, 2000};
    std::vector<int> buyCoinValue{150, 400, 1200};
    std::vector<int> buyCoinCost{20, 50, 140};
    std::vector<dv::Ref<dv::CanvasGroup>> freeList;
    dv::Ref<dv::Text> textAds_Cost;
    std::vector<dv::Ref<dv::Text>> textGemCost;
    std::vector<dv::Ref<dv::Text>> textGemValue;
    std::vector<dv::Ref<dv::Text>> textCoinValue;
    std::vector<dv::Ref<dv::Text>> textCoinCost;
    std::vector<dv::Ref<dv::Transform>> listTransformGem;
    std::vector<dv::Ref<dv::Transform>> listTransformCoin;
    bool isClick = false;

    // Fills the pack labels, then opens like every panel.
    void Open() override;
    void Click_BuyGem(int id);
    void Click_BuyCoin(int id);
    void BuySuccess(int id);
    void SetFreeButton() {}
    void Click_RemoveAd() {}
    void Click_Free(int) {}
};
