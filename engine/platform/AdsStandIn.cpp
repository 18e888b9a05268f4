/*
 * Plays the part of an ads SDK by answering initialization and loads with sequences on a hidden
 * host object, and by handing out ads that open a video overlay. Settings and host hang on the
 * running engine's registry, while response serials run on for the whole process. A load copies
 * the mode and delay when it starts; the ad it yields carries that mode into Show, where reward
 * and video length are read. Post is the common path for delayed answers, so their callbacks run
 * on a later frame than the call.
 */
#include "engine/platform/AdsStandIn.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AdsVideoOverlay.hpp"

#include <atomic>

namespace dv {
namespace {

// What the mode, delays and reward were set to: held by the running engine, so each engine (each
// test's) starts from the defaults.
struct Settings {
    AdsStandIn::Mode mode = AdsStandIn::Mode::Fill;
    double loadDelay = AdsStandIn::kDefaultLoadDelaySeconds;
    double videoSeconds = AdsStandIn::kDefaultVideoSeconds;
    Reward reward{"Reward", 10};
};

// Null when no engine is running.
Settings* State() {
    return Engine::exists() ? &Engine::get().registry().value<Settings>() : nullptr;
}
Settings Current() {
    Settings* state = State();
    // Without an engine the getters still answer, with the defaults.
    return state ? *state : Settings{};
}
// Setters without an engine have nowhere to keep the value.
Settings* Writable() {
    Settings* state = State();
    if (!state) Log::Warning("Ads stand-in: no engine is running; the setting is dropped");
    return state;
}

// Response ids stay unique for the process, across engines.
int NextSerial() {
    static std::atomic<int> next{1};
    return next++;
}

// Owns the stand-in's delayed answers, so they run as sequences on the main thread.
class AdsStandInHost : public Component {
  public:
    // Both parameters are taken by value because the coroutine outlives the call that started it:
    // a reference would dangle after the first wait.
    static Sequence Later(std::function<void()> call, double realSeconds) {
        if (realSeconds > 0) {
            co_await WaitRealtime(realSeconds);
        } else {
            // A zero or negative delay still waits one frame, so the callback cannot run inside
            // the code that asked for it.
            co_await NextFrame();
        }
        call();
    }
};

// The running engine's host, made on first use in its persistent scene.
AdsStandInHost* Host() {
    if (!Engine::exists()) return nullptr;
    Registry& registry = Engine::get().registry();
    if (auto* host = registry.find<AdsStandInHost>()) return host;
    GameObject* go = Engine::get().persistentScene().CreateGameObject("AdsStandIn");
    auto* host = go->AddComponent<AdsStandInHost>();
    // Registering the host is what lets the next call find it; otherwise each Post would create
    // another object.
    registry.add(*host);
    return host;
}

std::string Amount(double amount) {
    // Whole amounts print without decimals: 10.0 survives the round trip through an integer and
    // gives "10", while 2.5 becomes 2, differs, and prints as "2.500000".
    auto whole = static_cast<long long>(amount);
    return static_cast<double>(whole) == amount ? std::to_string(whole) : std::to_string(amount);
}

}  // namespace

AdsStandIn& AdsStandIn::Instance() {
    static AdsStandIn instance;
    return instance;
}

void AdsStandIn::SetMode(Mode mode) {
    if (Settings* s = Writable()) s->mode = mode;
}

bool AdsStandIn::SetMode(std::string_view mode) {
    auto parsed = ParseMode(mode);
    if (!parsed) {
        Log::Warning("Ads stand-in: unknown mode \"" + std::string(mode) +
                     "\" (fill, noload, noshow, failopen)");
        return false;
    }
    // The parsed value is a Mode, so this picks the enum overload and does not recurse.
    SetMode(*parsed);
    return true;
}

std::optional<AdsStandIn::Mode> AdsStandIn::ParseMode(std::string_view mode) {
    if (mode == "fill") return Mode::Fill;
    if (mode == "noload") return Mode::NoLoad;
    if (mode == "noshow") return Mode::NoShow;
    if (mode == "failopen") return Mode::FailOpen;
    return std::nullopt;
}

std::string_view AdsStandIn::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Fill:
            return "fill";
        case Mode::NoLoad:
            return "noload";
        case Mode::NoShow:
            return "noshow";
        case Mode::FailOpen:
            return "failopen";
    }
    // Reached only by a value outside the enum, since each named mode returns above.
    return "fill";
}

AdsStandIn::Mode AdsStandIn::mode() {
    return Current().mode;
}

void AdsStandIn::SetLoadDelaySeconds(double seconds) {
    // Negative values, and NaN, which fails the comparison, are stored as 0, which Post treats as
    // the next frame.
    if (Settings* s = Writable()) s->loadDelay = seconds > 0 ? seconds : 0;
}
void AdsStandIn::SetVideoSeconds(double seconds) {
    // Show reads this when it opens a video, so a change leaves the one on screen as it is.
    if (Settings* s = Writable()) s->videoSeconds = seconds > 0 ? seconds : 0;
}
double AdsStandIn::videoSeconds() {
    return Current().videoSeconds;
}
void AdsStandIn::SetReward(Reward reward) {
    if (Settings* s = Writable()) s->reward = std::move(reward);
}
Reward AdsStandIn::reward() {
    return Current().reward;
}

AdsVideoOverlay* AdsStandIn::CurrentVideo() {
    return AdsVideoOverlay::current();
}

void AdsStandIn::finishVideoForTests() {
    if (AdsVideoOverlay* video = CurrentVideo()) video->FinishCountdown();
}

void AdsStandIn::pressCloseForTests() {
    if (AdsVideoOverlay* video = CurrentVideo()) video->RequestClose();
}

bool AdsStandIn::Post(std::function<void()> call, double realSeconds) {
    AdsStandInHost* host = Host();
    if (!host) {
        Log::Error("Ads stand-in: no engine is running; the call is dropped");
        return false;
    }
    // The sequence belongs to the host, which lives in the persistent scene, not to the ad or the
    // caller.
    host->StartSequence(AdsStandInHost::Later(std::move(call), realSeconds));
    return true;
}

void AdsStandIn::Initialize(std::function<void(InitializationStatus)> onDone) {
    Post([onDone = std::move(onDone)] {
        if (onDone) onDone(InitializationStatus{true, "AdsStandIn"});
    });
}

void AdsStandIn::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                RewardedAd::LoadCallback callback) {
    // This copy fixes the mode and delay for the load. Switching from fill to noload during the
    // wait still yields an ad; only later loads fail.
    const Settings s = Current();
    Mode mode = s.mode;
    int serial = NextSerial();
    Log::Info("Ads stand-in: loading " + adUnitId + " (mode " + std::string(ModeName(mode)) + ")");
    Post(
        [adUnitId, mode, serial, callback = std::move(callback)] {
            if (!callback) return;
            // The empty id is tested before the mode, so in noload mode it still answers code 1
            // (invalid request), not code 3 (no fill).
            if (adUnitId.empty()) {
                callback(nullptr, LoadAdError{AdError::kInvalidRequest, "Invalid request: empty ad unit id"});
            } else if (mode == Mode::NoLoad) {
                callback(nullptr, LoadAdError{AdError::kNoFill, "No fill"});
            } else {
                // NoShow and FailOpen ads load normally too and fail later by the mode they carry.
                // The ad must be owned by a shared_ptr, because Show calls shared_from_this and
                // failLater calls weak_from_this.
                callback(std::make_shared<AdsStandInRewardedAd>(adUnitId, serial, mode), std::nullopt);
            }
        },
        s.loadDelay);
}

// ---------------------------------------------------------------- the served ad

AdsStandInRewardedAd::AdsStandInRewardedAd(std::string adUnitId, int serial, AdsStandIn::Mode mode)
    : adUnitId_(std::move(adUnitId)), serial_(serial), mode_(mode) {}

AdsStandInRewardedAd::~AdsStandInRewardedAd() = default;

ResponseInfo AdsStandInRewardedAd::GetResponseInfo() const {
    return ResponseInfo{"standin-" + std::to_string(serial_), "AdsStandIn"};
}

bool AdsStandInRewardedAd::CanShowAd() const {
    // FailOpen is deliberately not excluded: such an ad reports that it can be shown, and the
    // failure comes from Show.
    return !destroyed_ && !shown_ && mode_ != AdsStandIn::Mode::NoShow;
}

void AdsStandInRewardedAd::failLater(std::string message) {
    // A weak pointer keeps the pending failure from prolonging the ad's life. If the last owner
    // lets go, or Destroy is called, before the next frame, no event is raised.
    std::weak_ptr<AdsStandInRewardedAd> weak = weak_from_this();
    AdsStandIn::Post([weak, message = std::move(message)] {
        auto ad = weak.lock();
        if (!ad || ad->destroyed_) return;
        Log::Info("Ads stand-in: " + message);
        ad->OnAdFullScreenContentFailed.Invoke(AdError{AdError::kInternalError, message});
    });
}

void AdsStandInRewardedAd::Show(std::function<void(Reward)> onReward) {
    if (destroyed_) {
        Log::Warning("Ads stand-in: Show on a destroyed ad is ignored");
        return;
    }
    // The destroyed case has to be handled before this test, since a destroyed ad must stay silent
    // and this branch raises an event. A NoShow ad never sets shown_, so it reports "not ready"
    // however often Show is called.
    if (!CanShowAd()) {
        failLater(shown_ ? "The ad has already been shown" : "The ad is not ready to be shown");
        return;
    }
    // Set before the FailOpen branch, so a failed opening uses the ad up as well: a second Show
    // reports that it has already been shown.
    shown_ = true;
    if (mode_ == AdsStandIn::Mode::FailOpen) {
        failLater("The ad failed to open full screen content");
        return;
    }
    // The reward is read now, not at load time, so SetReward still counts for an ad that is
    // already loaded.
    Reward reward = AdsStandIn::reward();
    Log::Info("Ads stand-in: showing " + adUnitId_ + " (" + reward.type + " x" + Amount(reward.amount) + ")");
    // The overlay shares ownership, so the ad survives the video even if the game drops its own
    // pointer.
    AdsVideoOverlay::Open(shared_from_this(), std::move(onReward), AdsStandIn::videoSeconds(),
                          std::move(reward));
}

void AdsStandInRewardedAd::Destroy() {
    if (destroyed_) return;
    // The flag goes up before Abort, so every later check sees a destroyed ad, including those in
    // a video sequence whose event handler called Destroy.
    destroyed_ = true;
    AdsVideoOverlay* video = AdsVideoOverlay::current();
    // Only this ad's own video is aborted; destroying a spare ad leaves another ad's video
    // running.
    if (video && video->showing(this)) video->Abort();
}

}  // namespace dv
