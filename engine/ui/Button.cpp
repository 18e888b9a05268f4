/*
 * Invokes onClick for a pointer click, testing interactability at that moment.
 */
#include "engine/ui/Button.hpp"

namespace dv {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace dv
