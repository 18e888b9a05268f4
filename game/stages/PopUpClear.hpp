#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace dv

// The popup that closes a cleared stage: the turn reached, the counted-up score, then the button on
// to the result scene. The twin of the game-over popup where they overlap.
class PopUpClear : public dv::Component {
  public:
    dv::Ref<dv::Text> textScore;
    dv::Ref<dv::CanvasGroup> canvasGroup;
    // Shown last; leads on to the result scene.
    dv::Ref<dv::GameObject> btnNoThanks;
    // The panel that pops in.
    dv::Ref<dv::GameObject> popupBg;
    // Hidden when the popup opens.
    dv::Ref<dv::GameObject> iconAds;
    // "Turn {0}".
    dv::Ref<dv::Text> textTurn;
    bool IsTuto = false;

    static constexpr float kFadeSeconds = 0.15f;
    static constexpr float kPanelSeconds = 0.2f;

    void Open();
    void Click_Continue();
    // Nothing in the game calls these two: the popup's starting look is its layout's.
    void UIReset();
    void Close();

  private:
    dv::Sequence ScoreCo();
};
