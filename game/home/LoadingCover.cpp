/*
 * Plays the two cover animations as sequences on real time. Play stops a running sequence and
 * starts the one for kind; OnEnable calls it, so activating the object is enough to start. CloseCo
 * uses sceneMarker_ to learn that the old scene is gone, and its last step deactivates the object,
 * which brings OnDisable and ForgetMarker.
 */
#include "game/home/LoadingCover.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"

void LoadingCover::OnEnable() {
    Play();
}

void LoadingCover::OnDisable() {
    ForgetMarker();
}

void LoadingCover::Play() {
    // Without this a cover played again while clearing would still be switched off by the older
    // CloseCo.
    StopAllSequences();
    StartSequence(kind == Kind::Opening ? OpenCo() : CloseCo());
}

void LoadingCover::ForgetMarker() {
    if (sceneMarker_) dv::Destroy(sceneMarker_.get());
    sceneMarker_.reset();
}

dv::Sequence LoadingCover::OpenCo() {
    if (!canvasGroup) co_return;
    dv::Tweens::Kill(canvasGroup.get());
    canvasGroup->setAlpha(1);
    canvasGroup->blocksRaycasts = true;
    if (logo) {
        dv::Tweens::Kill(logo.get());
        logo->setLocalScale({1, 1, 1});
    }
    co_await dv::WaitRealtime(kOpenDelay);
    dv::DOFade(*canvasGroup, 0.0f, kOpenSeconds).SetEase(dv::Ease::OutCubic).SetUpdate(true);
    if (logo) dv::DOScale(*logo, 1.12f, kOpenSeconds).SetEase(dv::Ease::OutCubic).SetUpdate(true);
    // Touches pass again 0.15 + 0.25 = 0.4 seconds after the start, 0.25 before the fade ends.
    co_await dv::WaitRealtime(kOpenSeconds * 0.5);
    // The game underneath answers touches while the last of the cover fades.
    canvasGroup->blocksRaycasts = false;
}

dv::Sequence LoadingCover::CloseCo() {
    if (!canvasGroup) co_return;
    ForgetMarker();
    sceneMarker_ = dv::GameObject::Create("LoadingCover (scene marker)");
    // The loop below watches this copy, which reads null once the marker is destroyed.
    const dv::Ref<dv::GameObject> marker = sceneMarker_;

    dv::Tweens::Kill(canvasGroup.get());
    canvasGroup->blocksRaycasts = true;
    // Alpha is not reset first, so a cover caught half faded closes from there.
    dv::DOFade(*canvasGroup, 1.0f, kCloseSeconds).SetEase(dv::Ease::OutCubic).SetUpdate(true);
    if (logo) {
        dv::Tweens::Kill(logo.get());
        logo->setLocalScale({0.85f, 0.85f, 1});
        dv::DOScale(*logo, 1.0f, kCloseSeconds + 0.1f).SetEase(dv::Ease::OutBack).SetUpdate(true);
    }

    while (marker) co_await dv::NextFrame();
    // One frame of the new scene first, so it is laid out and drawn under the cover.
    co_await dv::NextFrame();
    dv::Tweens::Kill(canvasGroup.get());
    dv::DOFade(*canvasGroup, 0.0f, kClearSeconds).SetEase(dv::Ease::OutCubic).SetUpdate(true);
    canvasGroup->blocksRaycasts = false;
    co_await dv::WaitRealtime(kClearSeconds);
    gameObject().SetActive(false);
}
