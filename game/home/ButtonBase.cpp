/*
 * Animates a button's scale on press and release. Awake chooses which transform to scale, and both
 * pointer handlers then tween that one.
 */
#include "game/home/ButtonBase.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"

void ButtonBase::Awake() {
    dv::Button::Awake();
    dv::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // Without a child the button scales itself, even when isOtherTarget is set.
    target = isOtherTarget && first ? first : &transform();
}

// These replace the platform button's press handling (its pressed tint), not add to it.
void ButtonBase::OnPointerDown(const dv::PointerEventData&) {
    if (!target) return;
    dv::Tweens::Kill(target.get());
    dv::DOScale(*target, 0.95f, 0.1f).SetEase(dv::Ease::OutCubic).SetUpdate(true);
}

void ButtonBase::OnPointerUp(const dv::PointerEventData&) {
    if (!target) return;
    // A quick tap releases before the press tween ends; killing it leaves the spring as the only
    // tween on the scale.
    dv::Tweens::Kill(target.get());
    dv::DOScale(*target, 1.0f, 0.4f).SetEase(dv::Ease::OutElastic).SetUpdate(true);
}
