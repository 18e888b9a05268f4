#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace dv

// The game-over popup: the turn reached, the counted-up score, the continue offer, then no-thanks.
class PopupContinue : public dv::Component {
  public:
    dv::Ref<dv::Text> textScore;
    dv::Ref<dv::CanvasGroup> canvasGroup;
    // Shown last.
    dv::Ref<dv::GameObject> btnNoThanks;
    // The panel that pops in.
    dv::Ref<dv::GameObject> popupBg;
    // "Turn {0}".
    dv::Ref<dv::Text> textTurn;

    void UIReset();
    void Open();
    void Close();
    void Click_Again();
    void Click_NoThanks();
    void Click_Home();

  private:
    dv::Sequence ScoreCo();
};
