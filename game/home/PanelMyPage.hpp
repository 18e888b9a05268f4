#pragma once

#include "game/frame/PanelBase.hpp"

namespace dv {
class CanvasGroup;
class GameObject;
class Slider;
class Text;
}  // namespace dv

class PanelMyPageScroll;

// The player's page: lifetime statistics, level and experience, and the profile icon carousel. The back
// action leaves icon-change mode first and closes the page the second time.
class PanelMyPage : public PanelBase {
  public:
    dv::Ref<dv::Text> textName;
    dv::Ref<dv::Text> textBestScore;
    dv::Ref<dv::Text> textTurn;
    dv::Ref<dv::Text> textLevel;
    dv::Ref<dv::Text> textCountPlay;
    dv::Ref<dv::Text> textCountBreakBricks;
    dv::Ref<dv::Text> textCountAllClear;
    dv::Ref<dv::Text> textCountLuckyBonus;
    dv::Ref<dv::Text> textCountHighestCombo;
    dv::Ref<dv::Slider> sliderExpBar;
    dv::Ref<dv::CanvasGroup> myInfoGroup;
    dv::Ref<dv::GameObject> btnChange;
    dv::Ref<dv::GameObject> iconButtons;
    dv::Ref<PanelMyPageScroll> panelMyPageScroll;

    void SetMyPage();
    void Open() override;
    void SetInfoGroup(bool value);
    void Click_ChangeIcon();
    void Close() override;
};
