/*
 * Shows and hides a spinner by fading its group and turning its icon. OnEnable and OnDisable drive
 * it when startEnable is set, through the same static SetLoading that takes any group and icon.
 * The group is active from the start of the fade-in until the end of the fade-out.
 */
#include "game/home/LoadingAnim.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"

void LoadingAnim::SetLoading(bool value) {
    SetLoading(canvasGroupLoading.get(), loading.get(), value);
}

void LoadingAnim::OnEnable() {
    if (startEnable) SetLoading(true);
}

void LoadingAnim::OnDisable() {
    if (startEnable) SetLoading(false);
}

void LoadingAnim::SetLoading(dv::CanvasGroup* group, dv::Transform* icon, bool value) {
    if (!group) return;
    if (value) {
        group->gameObject().SetActive(true);
        if (icon) {
            // A second call while spinning must not stack a second spin on the first.
            dv::Tweens::Kill(icon);
            // Each loop adds -360 degrees in one second at even speed, so the restart does not
            // show.
            dv::DOLocalRotate(*icon, -360.0f, 1.0f, dv::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(dv::Ease::Linear)
                .SetLoops(-1, dv::LoopType::Restart)
                .SetUpdate(true);
        }
        dv::Tweens::Kill(group);
        dv::DOFade(*group, 1.0f, 0.25f).SetEase(dv::Ease::OutSine).SetUpdate(true);
        return;
    }
    dv::Tweens::Kill(group);
    // The icon keeps turning until the fade ends, and both references are tested then because
    // either object may be gone by that time.
    dv::Ref<dv::Transform> spin(icon);
    dv::Ref<dv::CanvasGroup> fading(group);
    dv::DOFade(*group, 0.0f, 0.15f).SetEase(dv::Ease::OutSine).SetUpdate(true).OnComplete([spin, fading] {
        if (spin) dv::Tweens::Kill(spin.get());
        if (fading) fading->gameObject().SetActive(false);
    });
}
