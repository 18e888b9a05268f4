/*
 * Tracks whether a control is pressed and tints its graphic to match. Pointer events and OnDisable
 * change pressed_ and report it through OnPressChanged, while ApplyTint derives the colour from
 * the current state.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace dv {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Effective(gameObject()).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // Ignoring a second press keeps the true and false calls of OnPressChanged paired.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    ApplyTint();
    OnPressChanged(true);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Does not ask IsInteractable, so a control switched off mid-press is still released.
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    OnPressChanged(false);
}

void Selectable::OnDisable() {
    // A control hidden mid-press must not come back looking pressed.
    if (pressed_) {
        pressed_ = false;
        OnPressChanged(false);
    }
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->setStateTint(normalColor);
}

void Selectable::LateUpdate() {
    // Polled because interactable, the colours and the canvas groups can change without a call
    // here.
    ApplyTint();
}

void Selectable::OnPressChanged(bool pressed) {
    if (onPressChanged) onPressChanged(pressed);
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    g->setStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace dv
