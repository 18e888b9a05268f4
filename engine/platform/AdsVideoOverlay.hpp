#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/platform/AdsTypes.hpp"

#include <functional>
#include <memory>
#include <string>

namespace dv {

class AdsStandInRewardedAd;
class Button;
class Image;
class RectTransform;
class Text;

// The stand-in's full-screen "video": a dark cover with a drifting, pulsing shape, the title
// "Rewarded video", a countdown and a progress bar, all on real time; a close button appears when the
// countdown ends. It lives on its own top-most canvas in the persistent scene, and its cover takes every
// touch, so nothing under it can be pressed while it is up. Tapping the video counts as a click on the ad.
//
// Its sequence raises the ad's events: opened, impression and paid on the frame after Show, the reward
// when the countdown ends, closed when the player closes it.
class AdsVideoOverlay : public Component {
  public:
    // Above every canvas the game makes.
    static constexpr int kSortingOrder = 30000;

    // Builds the overlay and starts it; null (logged) without a running engine.
    static AdsVideoOverlay* Open(std::shared_ptr<AdsStandInRewardedAd> ad,
                                 std::function<void(Reward)> onReward, double seconds, Reward reward);
    // The video on screen, or null.
    static AdsVideoOverlay* current();

    bool showing(const AdsStandInRewardedAd* ad) const { return ad_.get() == ad; }
    double remainingSeconds() const { return remaining_; }
    bool rewarded() const { return rewarded_; }
    bool closeButtonShown() const;
    Button* closeButton() const { return close_.get(); }
    Text* countdownLabel() const { return countdown_.get(); }

    // The countdown ends now.
    void FinishCountdown() { remaining_ = 0; }
    // What the close button does. Before the countdown has ended the video closes without the reward.
    void RequestClose() { closeRequested_ = true; }
    // Gone at once without any more events (the ad was destroyed).
    void Abort();

    void Update() override;

  private:
    Sequence Run();
    bool live() const;
    void refreshLabels();

    std::shared_ptr<AdsStandInRewardedAd> ad_;
    std::function<void(Reward)> onReward_;
    Reward reward_;
    double total_ = 0;
    double remaining_ = 0;
    double age_ = 0;
    bool rewarded_ = false;
    bool closeRequested_ = false;
    bool aborted_ = false;
    Ref<RectTransform> shape_;
    Ref<Image> shapeImage_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<Button> close_;

    static inline Ref<AdsVideoOverlay> current_;
};

}  // namespace dv
