#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/tween/Tween.hpp"

#include <memory>

namespace dv {
class CanvasGroup;
class GameObject;
class RewardedAd;
class Text;
}  // namespace dv

// The game-over popup: the turn reached, the counted-up score, the continue offer, then no-thanks.
//
// It also looks after the player while the continue ad is being fetched. When no video opens (the ad
// manager gives up, the video fails to open, or kAdWaitSeconds pass with nothing on screen), this
// popup comes back with its offer: the dark cover is gone, the toast kNoAdToast says why (once, if the
// ad manager has not said it already), a late video can no longer pay, and the run keeps its continue.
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

    static constexpr float kFadeSeconds = 0.15f;
    static constexpr float kPanelSeconds = 0.2f;
    // Real seconds from the ad request to the give-back when no video has opened.
    static constexpr double kAdWaitSeconds = 8.0;
    // How long past kAdWaitSeconds an ad manager that is still waiting gets to give up by itself.
    static constexpr double kAdGraceSeconds = 0.5;
    static constexpr const char* kNoAdToast = "No ad available. Try again later.";

    void UIReset();
    void Open();
    void Close();
    void Click_Again();
    void Click_NoThanks();
    void Click_Home();

    // The ad-continue panel's way back to this popup, before an ad was asked for.
    void Click_AdBack();
    // The offer's button has asked the turn loop for the ad: the wait for a video starts now. (Without
    // this call the wait starts when the ad manager puts its cover up.)
    void WaitForAd();
    // The give-back when the continue ad will not show; the ad manager or the turn loop may call it
    // as soon as it knows, instead of waiting out kAdWaitSeconds. Does nothing when no ad is awaited.
    void AdUnavailable();
    // An ad is being awaited for the continue offer (from the offer's button until it opens, pays or
    // is given up).
    bool isWaitingAd() const;

  private:
    dv::Sequence ScoreCo();

    // What the ad being awaited has reported; shared with its event listeners, which may outlive
    // this popup.
    struct AdSignals {
        bool opened = false;
        bool failed = false;
    };
    void StartAdWatch();
    void StopAdWatch();
    // Once a frame on real time while the offer's panel is up.
    void WatchAd();
    void Follow(const std::shared_ptr<dv::RewardedAd>& ad);
    // The popup as the count-up leaves it: opaque, the panel and no-thanks shown, the final score.
    void ShowSettled();

    dv::TweenHandle adWatch_;
    bool adRequested_ = false;
    bool adSawCover_ = false;
    double adDeadline_ = 0;
    std::shared_ptr<AdSignals> adSignals_;
    std::weak_ptr<dv::RewardedAd> adFollowed_;
};
