#include "game/play/player/DragRotation.hpp"

unsigned DragRotation::pointerEvents() const {
    return 0;
}

void DragRotation::OnPointerDown(const dv::PointerEventData&) {}

void DragRotation::OnDrag(const dv::PointerEventData&) {}

void DragRotation::OnPointerUp(const dv::PointerEventData&) {}
