#include "game/play/ui/AudioBar.hpp"

float AudioBar::Value() const {
    return 0;
}

void AudioBar::setValue(float) {}

void AudioBar::SetIocn() {}

void AudioBar::Awake() {}

unsigned AudioBar::pointerEvents() const {
    return 0;
}

void AudioBar::OnDrag(const dv::PointerEventData&) {}

void AudioBar::OnPointerUp(const dv::PointerEventData&) {}
