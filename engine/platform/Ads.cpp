#include "engine/platform/Ads.hpp"

#include "engine/platform/AdsStandIn.hpp"

namespace dv {
namespace {

// A function-local static is built on first use, so a backend can be installed even during another
// file's static initialization.
std::shared_ptr<AdsBackend>& InstalledBackend() {
    static std::shared_ptr<AdsBackend> backend;
    return backend;
}

bool& MainThreadFlag() {
    static bool onMainThread = false;
    return onMainThread;
}

}  // namespace

std::string AdError::ToString() const {
    return message + " (code " + std::to_string(code) + ", " + domain + ")";
}

std::string ResponseInfo::ToString() const {
    return "{ ResponseId: " + responseId + ", Adapter: " + adapterName + " }";
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    MobileAds::Backend().LoadRewardedAd(adUnitId, request, std::move(callback));
}

void MobileAds::Initialize(std::function<void(InitializationStatus)> onDone) {
    Backend().Initialize(std::move(onDone));
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    MainThreadFlag() = onMainThread;
}
bool MobileAds::raiseAdEventsOnMainThread() {
    return MainThreadFlag();
}

AdsBackend& MobileAds::Backend() {
    auto& installed = InstalledBackend();
    if (installed) return *installed;
    return AdsStandIn::Instance();
}

void MobileAds::SetBackend(std::shared_ptr<AdsBackend> backend) {
    InstalledBackend() = std::move(backend);
}

}  // namespace dv
