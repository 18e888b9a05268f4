#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/services/AdUnits.hpp"

#include <functional>
#include <memory>
#include <string>

namespace dv {
class GameObject;
class RewardedAd;
class Scene;
}  // namespace dv

// The one way to a rewarded video: covers the screen, loads the ad unit of the asked kind, shows it,
// and calls the caller's callback when the video closes or fails to open. Each scene that asks for
// ads carries its own; the first one created in a scene takes over.
//
// An ad that never shows must not leave the player under the dark background: when the load fails,
// the loaded ad cannot be shown, or nothing has opened after kGiveBackSeconds of real time, the
// background goes, the toast kNoAdToast says why and the callback is not called. A continue whose video
// fails to open is treated the same way (the run keeps its continue); the other kinds keep the rule
// that a failure to open pays as if the video had been watched.
class AdmobManager : public dv::Component {
  public:
    using Callback = std::function<void()>;

    // Ad kinds of AdOn.
    static constexpr int kDailyGift = 0;
    static constexpr int kRevive = 1;
    static constexpr int kAccessBonus = 2;
    static constexpr int kClearBonus = 3;
    static constexpr int kPlayCount = 4;
    static constexpr int kDailyGiftEpicEgg = 5;

    // Real seconds a request may take before the player gets the screen back.
    static constexpr double kGiveBackSeconds = 8;
    static constexpr const char* kNoAdToast = "No ad available. Try again later.";
    static constexpr float kToastSeconds = 1.5f;
    // The background is drawn over every canvas of a scene, under the ad's own video.
    static constexpr int kBackgroundSortingOrder = 20000;

    // Kept from the original ad set-up; no interstitial ads are shown.
    std::string adUnitId;
    std::shared_ptr<void> interstitialAd;

    // Shown while an ad is requested and loading.
    dv::Ref<dv::GameObject> BlackBackground;

    // Ad units of the six ad kinds; settings of the build that a scene may override.
    std::string dailyGift_adUnitId{AdUnits::DailyGift()};
    std::string revive_adUnitId{AdUnits::Revive()};
    std::string accessBonus_adUnitId{AdUnits::AccessBonus()};
    std::string clearBonus_adUnitId{AdUnits::ClearBonus()};
    std::string playCount_adUnitId{AdUnits::PlayCount()};
    std::string dailyGiftEpicEgg_adUnitId{AdUnits::DailyGiftEpicEgg()};

    // The latest request's callback; a newer request replaces it, and it is not cleared after use.
    Callback callbackMethod;
    std::shared_ptr<dv::RewardedAd> rewardedAd;
    std::shared_ptr<void> _interstitialAd;

    // The live instance of the loaded scenes, or null.
    static AdmobManager* Instance();

    // The scene's ad manager, in the game's look: an object "AdmobManager" with its own top canvas and
    // the dark background (hidden) as BlackBackground. The scene builders of every scene that asks for
    // ads call it.
    static AdmobManager* Create(dv::Scene& scene);

    // Returns at once. Ad kinds: 0 daily gift, 1 revive, 2 access bonus, 3 clear bonus, 4 play count,
    // 5 daily epic egg; any other uses the daily-gift unit.
    void AdOn(Callback callback, int adType);
    void LoadRewardedAd(const std::string& adId);
    void ShowRewardedAd();
    void RegisterEventHandlers(dv::RewardedAd& ad);

    // The ad unit AdOn loads for a kind.
    const std::string& AdUnitFor(int adType) const;
    // A request is under way: asked for and not yet opened, closed, failed or given back.
    bool isRequesting() const { return requesting_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // Hides the background, drops the request (its late answers are ignored), tells the player.
    void GiveBack();
    // The request `request` has had its time.
    dv::Sequence GiveBackCo(int request);
    void SetBackground(bool shown);
    void ForgetAd();

    // Numbers the requests; an answer for an older one than the latest is dropped.
    int request_ = 0;
    int adType_ = 0;
    bool requesting_ = false;
    dv::SequenceHandle giveBack_;
};
