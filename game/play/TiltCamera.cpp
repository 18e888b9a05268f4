#include "game/play/TiltCamera.hpp"

void TiltCamera::Shaking(float) {}

dv::Sequence TiltCamera::ShakingCo() {
    co_return;
}

void TiltCamera::CloseUp(dv::Transform*, float) {}

void TiltCamera::Start() {}

void TiltCamera::Update() {}
