#pragma once

#include "engine/platform/AdsEvent.hpp"
#include "engine/platform/AdsTypes.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dv {

// The mobile ads SDK as the game uses it: rewarded videos only.
//
//   MobileAds::Initialize([](InitializationStatus) {
//       RewardedAd::Load(unitId, AdRequest{}, [](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>
//       error) {
//           if (!ad) return;  // error->GetMessage() says why
//           ad->OnAdFullScreenContentClosed += [] { ... };
//           if (ad->CanShowAd()) ad->Show([](Reward r) { ... });
//       });
//   });
//
// Every callback and event comes later, on the main thread, during a frame: never inside the call that
// caused it. On this machine the calls go to the desktop stand-in (AdsStandIn.hpp).
class RewardedAd {
  public:
    // Exactly one of the two is set.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;

    // Loads one rewarded video for the ad unit.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    virtual ~RewardedAd() = default;

    virtual const std::string& adUnitId() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    // Loaded, not shown yet and not destroyed. An ad is shown at most once.
    virtual bool CanShowAd() const = 0;
    // Shows the video full screen. `onReward` runs when the player has watched long enough to earn it;
    // the close event follows when the player closes the video. An ad that cannot be shown raises
    // OnAdFullScreenContentFailed instead.
    virtual void Show(std::function<void(Reward)> onReward) = 0;
    // Lets the ad go; it raises nothing afterwards (a video on screen goes away without events).
    virtual void Destroy() = 0;

    AdsEvent<AdValue> OnAdPaid;
    AdsEvent<> OnAdImpressionRecorded;
    AdsEvent<> OnAdClicked;
    AdsEvent<> OnAdFullScreenContentOpened;
    AdsEvent<> OnAdFullScreenContentClosed;
    AdsEvent<AdError> OnAdFullScreenContentFailed;
};

// What an ads SDK implements to serve the calls above.
class AdsBackend {
  public:
    virtual ~AdsBackend() = default;
    virtual void Initialize(std::function<void(InitializationStatus)> onDone) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                RewardedAd::LoadCallback callback) = 0;
};

class MobileAds {
  public:
    // Starts the SDK (again, harmlessly, on every call); `onDone` comes on a later frame.
    static void Initialize(std::function<void(InitializationStatus)> onDone);
    // The game asks for its ad events on the main thread; the backends here raise them nowhere else,
    // so this is only remembered.
    static void SetRaiseAdEventsOnMainThread(bool onMainThread);
    static bool raiseAdEventsOnMainThread();

    // The backend calls go to: the desktop stand-in unless another was set. Null sets the stand-in back.
    static AdsBackend& Backend();
    static void SetBackend(std::shared_ptr<AdsBackend> backend);
};

}  // namespace dv
