#include "game/services/CtrSplash.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/LoadingAnimation.hpp"

void CtrSplash::Awake() {
    if (splash) dv::DOFade(*splash, 0.0f, 0.0f);
}

void CtrSplash::Start() {
    // The currency bar belongs to the game's screens, not to the studio's mark or the title.
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->Hide();
    // The mark fades in from the bare backdrop by itself; the cover's opening would lay the game's
    // wordmark over it.
    if (LoadingAnimation* loading = LoadingAnimation::Instance()) loading->LoadingOnEnd();
    StartSequence(StartCo());
    CtrBase::Start();
}

dv::Sequence CtrSplash::StartCo() {
    if (splash) dv::DOFade(*splash, 1.0f, kFadeInTime).SetEase(dv::Ease::OutCubic);
    co_await dv::Wait(kHoldSeconds);
    if (splash) dv::DOFade(*splash, 0.0f, kFadeOutTime).SetEase(dv::Ease::InCubic);
    // The cover closes while the mark fades, so one picture hands over to the next without an empty
    // screen between them; the title's own wait comes after, under the cover.
    PlayManager* playManager = PlayManager::Instance();
    if (!playManager) co_return;
    playManager->isFade = true;
    playManager->LoadScene(Data::scene_title, false);
}
