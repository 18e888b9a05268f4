#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CoinGem;
class GetItemObject;

namespace dv {
class RectTransform;
class Transform;
}  // namespace dv

// The reward fly-in: each grant is stored at once, then a burst of icons flies from where it was
// earned into the currency bar. The icons are world-space sprites (they burst from world points such
// as a block or a reward card) but are drawn over every canvas, so they visibly land on the bar.
class GetItem : public dv::Component {
  public:
    dv::Ref<GetItemObject> _itemCoin;
    dv::Ref<GetItemObject> _itemGem;
    dv::Ref<GetItemObject> _itemBook;
    // Where each kind lands: world points over the bar's icons (UpdateTargets keeps them there).
    dv::Ref<dv::Transform> posCoin;
    dv::Ref<dv::Transform> posGem;
    dv::Ref<dv::Transform> posBook;

    // The bar whose count-ups follow the bursts, and its icons the targets are taken from.
    dv::Ref<CoinGem> bar;
    dv::Ref<dv::RectTransform> barCoin;
    dv::Ref<dv::RectTransform> barGem;
    dv::Ref<dv::RectTransform> barBook;

    void GetCoin(int value, float x, float y);
    void GetGem(int value, float x, float y);
    void GetBook(int value, float x, float y);

    // Puts the targets over the bar's icons through the main camera, which every scene has its own of.
    // Without a camera the targets stay where they were.
    void UpdateTargets();
    CoinGem* coinGem() const { return bar.get(); }

    void LateUpdate() override;
    void OnDestroy() override;

    // A flying icon is this much of the bar's icon on screen; the glow on its root this much of the icon.
    static constexpr float kIconToBarIcon = 0.8f;
    static constexpr float kHaloToIcon = 1.7f;
    static constexpr float kFallbackIconPixels = 44;

  private:
    void DrawIcons();
    int overlayPass_ = 0;
};
