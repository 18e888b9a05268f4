#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class CanvasGroup;
class Text;
}  // namespace dv

// The currency bar of the shared overlay: the player's coins, gems and books. Every store of an amount
// refreshes its label at once; the fly-in replays a grant afterwards with a count-up.
class CoinGem : public dv::Component {
  public:
    dv::Ref<dv::Text> textCoin;
    dv::Ref<dv::Text> textGem;
    dv::Ref<dv::Text> textBook;
    bool isCoinAnim = false;
    bool isGemAnim = false;
    // Fades the whole bar (the smaller, dimmer look while a menu is open).
    dv::Ref<dv::CanvasGroup> canvasGroup;

    void SetCoin();
    void SetGem();
    void SetBook();

    // Replays a grant that is already stored: counts from the old amount up to the stored one.
    void SetCoinCo(int coinValue);
    void SetGemCo(int gemValue);
    void SetBookCo(int gemValue);

    void Show();
    void Hide();
    void SetSmallSize();
    void SetLargeSize();

    // The bar is the one listener of the player record's currency setters while it exists.
    void Awake() override;
    void OnDestroy() override;

  private:
    // One label's count-up; `stored` is read again at the end so a write meanwhile still wins.
    dv::Sequence CountUp(dv::Ref<dv::Text> label, int (*stored)(), int grant);
};
