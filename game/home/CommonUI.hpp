#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <string>

class CoinGem;
class GetItem;

namespace dv {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace dv

// The overlay every scene shows on top of its own: the currency bar, the reward fly-in, a one-line
// toast, the app's opening fade and a spare spinner. Made once by PlayManager, as its child, and kept
// for the whole run.
class CommonUI : public dv::Component {
  public:
    dv::Ref<dv::Text> textToast;
    // Hidden at anchored y kToastHidden, shown at 0.
    dv::Ref<dv::RectTransform> toast;
    dv::Ref<GetItem> _GetItem;
    dv::Ref<CoinGem> _CoinGem;
    dv::Ref<dv::Image> fade;
    dv::SequenceHandle toastSequence;
    dv::Ref<dv::GameObject> eventSystem;
    dv::Ref<dv::CanvasGroup> canvasGroupLoading;
    dv::Ref<dv::Transform> loading;

    // The part of the canvas below the screen's safe top edge (notches); the bar hangs from it.
    dv::Ref<dv::RectTransform> safeTop;

    static constexpr float kToastHidden = 200;
    static constexpr float kToastSeconds = 1.5f;

    // The overlay the play manager keeps, or null (before it is made, or in a test without one).
    static CommonUI* Current();
    // Its currency bar and its reward fly-in, or null.
    static CoinGem* CurrentBar();
    static GetItem* CurrentFlyIn();

    // Shows `info` for 1.5 s of real time; a new toast cuts the one showing short. `time` is not used
    // (every caller passes 1.5).
    void SetToast(const std::string& info, float time);
    // To black over `time` seconds, and back.
    void FadeOut(float time);
    void FadeIn(float time);
    void UIReset();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    dv::Sequence ToastCo();
    void FitSafeTop();
};
