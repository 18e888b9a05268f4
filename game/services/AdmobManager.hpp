#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <functional>
#include <memory>
#include <string>

namespace dv {
class GameObject;
class RewardedAd;
}  // namespace dv

// The one way to a rewarded video: covers the screen, loads the ad unit of the asked kind, shows it,
// and calls the caller's callback when the video closes or fails to open. Each scene that asks for
// ads carries its own; the first one created in a scene takes over.
class AdmobManager : public dv::Component {
  public:
    using Callback = std::function<void()>;

    // Kept from the original ad set-up; no interstitial ads are shown.
    std::string adUnitId;
    std::shared_ptr<void> interstitialAd;

    // Shown while an ad is requested and loading.
    dv::Ref<dv::GameObject> BlackBackground;

    // Ad units of the six ad kinds; settings of the build that a scene may override.
    std::string dailyGift_adUnitId = "ca-app-pub-0000000000000000/1000000000";
    std::string revive_adUnitId = "ca-app-pub-0000000000000000/1000000001";
    std::string accessBonus_adUnitId = "ca-app-pub-0000000000000000/1000000002";
    std::string clearBonus_adUnitId = "ca-app-pub-0000000000000000/1000000003";
    std::string playCount_adUnitId = "ca-app-pub-0000000000000000/1000000004";
    std::string dailyGiftEpicEgg_adUnitId = "ca-app-pub-0000000000000000/1000000005";

    // The latest request's callback; a newer request replaces it, and it is not cleared after use.
    Callback callbackMethod;
    std::shared_ptr<dv::RewardedAd> rewardedAd;
    std::shared_ptr<void> _interstitialAd;

    static AdmobManager* Instance();

    // Returns at once. Ad kinds: 0 daily gift, 1 revive, 2 access bonus, 3 clear bonus, 4 play count,
    // 5 daily epic egg; any other uses the daily-gift unit.
    void AdOn(Callback callback, int adType);
    void LoadRewardedAd(const std::string& adId);
    void ShowRewardedAd();
    void RegisterEventHandlers(dv::RewardedAd& ad);

    void Awake() override;

  private:
    static inline dv::Ref<AdmobManager> _instance;
};
