#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <string>

namespace dv {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace dv

// The play button's panel: a fresh run starts at once, unless the last run went long (turn 50 or
// more); then the panel offers to resume it at half its turn and score, the resume button glowing.
class PanelStart : public dv::Component {
  public:
    // The stored turn from which a resume is offered.
    static constexpr int kResumeTurn = 50;
    // Remembers which finished run the stored pair was halved for, so that opening the panel again
    // offers the same halves instead of halving them once more.
    static constexpr const char* kHalvedRunKey = "Save_HalvedRun";

    dv::Ref<dv::CanvasGroup> canvasGroup;
    dv::Ref<dv::Text> textTurnScore;
    dv::Ref<dv::Image> replayLight;
    dv::Ref<dv::GameObject> iconAds;
    bool isClick = false;

    void UIReset();
    void SetPanelStart();
    void Click_Play();
    void RePlay();
    void Click_Replay();
    void Close();

    // "<size=18>TURN</size> 50 <size=18>SCORE</size> 1500".
    static std::string TurnScoreText(int turn, int score);

  private:
    // The stored pair as it stands, with the finished run it belongs to.
    static std::string RunMark();
};
