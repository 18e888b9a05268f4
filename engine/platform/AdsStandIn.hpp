#pragma once

#include "engine/platform/Ads.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dv {

class AdsVideoOverlay;

// The desktop stand-in for the ads SDK. A load answers after a short real-time delay; Show covers the
// screen with a "video" (AdsVideoOverlay) that counts down in real time, so it plays while the game is
// paused; the reward comes when the countdown ends and the close event when the player closes it.
//
// Modes (the app maps --ads=MODE to SetMode):
//   fill      loads and shows
//   noload    the load answers the error "No fill"
//   noshow    loads, but CanShowAd() is false
//   failopen  loads, but Show raises OnAdFullScreenContentFailed
// The mode in force when a load starts decides that ad's fate.
//
// Its callbacks run from sequences of a hidden object in the persistent scene, so they need a running
// engine; without one a call is logged and dropped. The settings belong to the running engine too: a
// fresh engine starts with fill, the default delays and the default reward.
class AdsStandIn : public AdsBackend {
  public:
    enum class Mode { Fill, NoLoad, NoShow, FailOpen };

    static constexpr double kDefaultLoadDelaySeconds = 0.3;
    static constexpr double kDefaultVideoSeconds = 5;

    static AdsStandIn& Instance();

    static void SetMode(Mode mode);
    // "fill", "noload", "noshow" or "failopen"; anything else is logged and changes nothing.
    static bool SetMode(std::string_view mode);
    static std::optional<Mode> ParseMode(std::string_view mode);
    static std::string_view ModeName(Mode mode);
    static Mode mode();

    // Real seconds before a load answers, and the length of the video's countdown (0: the reward comes
    // on the frame after the video opens).
    static void SetLoadDelaySeconds(double seconds);
    static void SetVideoSeconds(double seconds);
    static double videoSeconds();
    // What the video pays.
    static void SetReward(Reward reward);
    static Reward reward();

    // The video on screen, or null.
    static AdsVideoOverlay* CurrentVideo();
    static bool IsShowingVideo() { return CurrentVideo() != nullptr; }
    // Ends the countdown of the video on screen now (the reward follows on the next frame).
    static void finishVideoForTests();
    // Presses the video's close button (also before the countdown ends: closed without the reward).
    static void pressCloseForTests();

    // Runs `call` on the main thread after `realSeconds` of unscaled time, or on the next frame for 0.
    // Answers false (and logs) when no engine is running.
    static bool Post(std::function<void()> call, double realSeconds = 0);

    void Initialize(std::function<void(InitializationStatus)> onDone) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedAd::LoadCallback callback) override;
};

// An ad served by the stand-in.
class AdsStandInRewardedAd : public RewardedAd, public std::enable_shared_from_this<AdsStandInRewardedAd> {
  public:
    AdsStandInRewardedAd(std::string adUnitId, int serial, AdsStandIn::Mode mode);
    ~AdsStandInRewardedAd() override;

    const std::string& adUnitId() const override { return adUnitId_; }
    ResponseInfo GetResponseInfo() const override;
    bool CanShowAd() const override;
    void Show(std::function<void(Reward)> onReward) override;
    void Destroy() override;

    bool destroyed() const { return destroyed_; }
    bool shown() const { return shown_; }

  private:
    void failLater(std::string message);

    std::string adUnitId_;
    int serial_;
    AdsStandIn::Mode mode_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace dv
