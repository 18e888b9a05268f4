#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/AdsVideoOverlay.hpp"
#include "engine/ui/Button.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreens.hpp"

namespace {

// A rewarded video, watched to its end: the close button only comes once the countdown is over.
class AdVideoScreen : public BotScreen {
  public:
    bool Drive(BotFinger& finger, BotPlan&) override {
        dv::AdsVideoOverlay* video = dv::AdsStandIn::CurrentVideo();
        if (!video) return false;
        if (video->closeButtonShown() && video->closeButton())
            finger.Tap(&video->closeButton()->gameObject());
        finger.Think(BotFinger::kSettleSeconds);
        return true;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeAdVideoScreen() {
    return std::make_unique<AdVideoScreen>();
}
