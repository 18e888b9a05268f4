#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/progression/CostType.hpp"

class PanelMyPageScroll;

namespace dv {
class GameObject;
}

// One profile icon of my page's carousel; its first child is the frame shown while it is selected.
class PanelMyPageScrollContent : public dv::Component {
  public:
    static constexpr float kInactiveScale = 0.8f;

    dv::Ref<dv::GameObject> selectFrame;
    dv::Ref<PanelMyPageScroll> panelMyPageScroll;
    int id = 0;
    CostType costType = CostType::Default;
    int cost = 0;

    void InIt(PanelMyPageScroll* scroll, int iconId);
    void Active(float time);
    void Deactive(float time);
    void Select();
    void Deselect();
    void OnSelectFrame();
    void OffSelectFrame();
    // Coin and gem prices open the buy popup when the player can pay; ad prices unlock after a
    // watched ad.
    void BuyItem();
    void BuySuccess();
};
