#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandler.hpp"

#include <vector>

class PanelMyPageScrollContent;

namespace dv {
class GameObject;
class Text;
class Transform;
}  // namespace dv

// My page's carousel of profile icons. In icon-change mode a drag of more than 50 screen pixels
// swipes to the next or previous icon; the buttons under it select the centre icon or buy it by its
// price's currency.
class PanelMyPageScroll : public dv::Component, public dv::PointerHandler {
  public:
    static constexpr float kSwipePixels = 50;
    static constexpr float kSwipeTime = 0.25f;

    bool isAnim = false;
    bool isDragging = false;
    dv::Vec2 firstPos;
    dv::Ref<dv::Transform> contentTransform;
    float contentSizeWidth = 0;
    dv::Ref<dv::Transform> centerTransform;
    bool isInteractable = false;
    int selectNum = 0;
    std::vector<dv::Ref<PanelMyPageScrollContent>> contents;
    dv::Ref<PanelMyPageScrollContent> selectIcon;
    bool isOn = false;
    dv::Ref<dv::GameObject> btnSelect;
    dv::Ref<dv::GameObject> btnSelected;
    dv::Ref<dv::GameObject> btnBuyCoin;
    dv::Ref<dv::GameObject> btnBuyGem;
    dv::Ref<dv::GameObject> btnBuyAds;
    dv::Ref<dv::Text> textCostGem;
    dv::Ref<dv::Text> textCostCoin;
    dv::Ref<dv::Text> textAds;

    void SetData();
    void OnScroll();
    void OffScroll();
    void UnlockIconByNum(int id);
    void SetMoveX();
    void SetButtons();
    void Click_Select();
    void Click_Buy();

    unsigned pointerEvents() const override {
        return dv::kPointerDownBit | dv::kPointerUpBit | dv::kDragBits;
    }
    void OnPointerDown(const dv::PointerEventData& data) override;
    void OnDrag(const dv::PointerEventData& data) override;
    void OnPointerUp(const dv::PointerEventData& data) override;

    PanelMyPageScrollContent* content(int index) const;

  private:
    void Swipe(int direction);
};
