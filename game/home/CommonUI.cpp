/*
 * Runs the overlay's toast and black fade and gives other screens static access to the currency
 * bar and the reward fly-in through the play manager, with null when a link is missing. If the
 * play manager's isFade is set, Awake turns the screen black at once and Start clears it over a
 * quarter second, so the two work as a pair. Toast and fade each drop their running tween before
 * starting another. The safe top edge is checked again each frame.
 */
#include "game/home/CommonUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/GetItem.hpp"

#include <algorithm>

CommonUI* CommonUI::Current() {
    PlayManager* playManager = PlayManager::Instance();
    return playManager ? playManager->commonUI.get() : nullptr;
}

CoinGem* CommonUI::CurrentBar() {
    CommonUI* common = Current();
    return common ? common->_CoinGem.get() : nullptr;
}

GetItem* CommonUI::CurrentFlyIn() {
    CommonUI* common = Current();
    return common ? common->_GetItem.get() : nullptr;
}

void CommonUI::Awake() {
    PlayManager* playManager = PlayManager::Instance();
    if (playManager && playManager->isFade) FadeOut(0);
    UIReset();
}

void CommonUI::Start() {
    PlayManager* playManager = PlayManager::Instance();
    if (playManager && playManager->isFade) {
        playManager->isFade = static_cast<bool>(fade);
        FadeIn(0.25f);
    }
}

void CommonUI::LateUpdate() {
    FitSafeTop();
}

void CommonUI::FitSafeTop() {
    if (!safeTop) return;
    const dv::Canvas* canvas = dv::Canvas::RootOf(safeTop->gameObject());
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    const dv::Rect area = dv::Screen::safeArea();
    const float insetPixels =
        std::max(0.0f, static_cast<float>(dv::Screen::height()) - (area.y + area.height));
    // The inset is in screen pixels and the offset in canvas units, hence the division. On a
    // screen 2400 high whose safe area ends at 2300, the inset is 100; at scale 2 the offset
    // becomes -50.
    const dv::Vec2 offset{0, -insetPixels / scale};
    if (safeTop->offsetMax() != offset) safeTop->setOffsetMax(offset);
}

void CommonUI::UIReset() {
    if (toast) {
        dv::Tweens::Kill(toast.get());
        toast->setAnchoredPosition({toast->anchoredPosition().x, kToastHidden});
    }
    if (canvasGroupLoading) {
        dv::Tweens::Kill(canvasGroupLoading.get());
        canvasGroupLoading->setAlpha(0);
    }
}

void CommonUI::FadeOut(float time) {
    if (!fade) return;
    fade->gameObject().SetActive(true);
    dv::Tweens::Kill(fade.get());
    if (time <= 0) {
        fade->setColor(fade->color().withAlpha(1));
        return;
    }
    dv::DOFade(*fade, 1.0f, time).SetEase(dv::Ease::OutCubic);
}

void CommonUI::FadeIn(float time) {
    if (!fade) return;
    dv::Tweens::Kill(fade.get());
    dv::Ref<dv::Image> image = fade;
    if (time <= 0) {
        fade->setColor(fade->color().withAlpha(0));
        fade->gameObject().SetActive(false);
        return;
    }
    // The image is switched off after the fade has run, since doing it sooner would cut the fade
    // short. The captured reference is tested because the image may be gone by then.
    dv::DOFade(*fade, 0.0f, time).SetEase(dv::Ease::OutCubic).OnComplete([image] {
        if (image) image->gameObject().SetActive(false);
    });
}

void CommonUI::SetToast(const std::string& info, float) {
    if (!toast) return;
    // The hide of an earlier toast may still be under way after its sequence ended; it goes too.
    if (toastSequence.isRunning() || dv::Tweens::IsTweening(toast.get())) {
        StopSequence(toastSequence);
        dv::Tweens::Kill(toast.get());
        toast->setAnchoredPosition({toast->anchoredPosition().x, kToastHidden});
    }
    if (textToast) textToast->setText(info);
    // Real time throughout: a toast must come and go while the game is paused.
    dv::DOAnchorPosY(*toast, 0.0f, 0.2f).SetEase(dv::Ease::OutBack).SetUpdate(true);
    // The wait starts together with the 0.2 s slide-in, so the toast rests in place for about 1.3
    // s before it leaves.
    toastSequence = StartSequence(ToastCo());
}

dv::Sequence CommonUI::ToastCo() {
    co_await dv::WaitRealtime(kToastSeconds);
    if (toast) dv::DOAnchorPosY(*toast, kToastHidden, 0.25f).SetEase(dv::Ease::OutCubic).SetUpdate(true);
}
