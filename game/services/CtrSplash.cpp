#include "game/services/CtrSplash.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"

namespace {
constexpr float kFadeInTime = 0.25f;
// Counted from the start of the fade-in.
constexpr double kHoldSeconds = 2.0;
constexpr float kFadeOutTime = 0.2f;
constexpr double kCheckUpdateSeconds = 1.0;
}  // namespace

void CtrSplash::Awake() {
    if (splash) dv::DOFade(*splash, 0.0f, 0.0f);
}

void CtrSplash::Start() {
    StartSequence(StartCo());
    CtrBase::Start();
}

dv::Sequence CtrSplash::StartCo() {
    if (splash) dv::DOFade(*splash, 1.0f, kFadeInTime).SetEase(dv::Ease::OutCubic);
    co_await dv::Wait(kHoldSeconds);
    if (splash) dv::DOFade(*splash, 0.0f, kFadeOutTime).SetEase(dv::Ease::InCubic);
    co_await dv::Wait(kFadeOutTime);
    if (PlayManager* playManager = PlayManager::Instance()) playManager->isFade = true;
    co_await CheckUpdateCo();
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(Data::scene_title, false);
}

dv::Sequence CtrSplash::CheckUpdateCo() {
    co_await dv::Wait(kCheckUpdateSeconds);
}
