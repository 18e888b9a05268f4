/*
 * Writes the camera's local position every frame: a random offset from rest while shaking,
 * otherwise rest itself. A close-up sets a flag that stops the return to rest, which would
 * otherwise overwrite its tween.
 */
#include "game/play/TiltCamera.hpp"

#include "engine/core/EffectRandom.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"

void TiltCamera::Shaking(float power) {
    shakePower = power;
    StartSequence(ShakingCo());
}

dv::Sequence TiltCamera::ShakingCo() {
    isShaking = true;
    co_await dv::Wait(time);
    isShaking = false;
}

void TiltCamera::CloseUp(dv::Transform* target, float duration) {
    if (!target) return;
    isCloseUp = true;
    const dv::Vec3 own = transform().position();
    const dv::Vec3 goal = target->position();
    // Keeps the camera's own z, so it slides over the target without changing depth.
    dv::DOMove(transform(), {goal.x, goal.y, own.z}, duration).SetEase(dv::Ease::InOutQuad);
}

void TiltCamera::Start() {
    initialPosition = transform().localPosition();
}

void TiltCamera::Update() {
    if (isShaking) {
        // Offsets start from the rest position, not the current one, so a shake cannot drift; at
        // power 0.02 neither axis strays more than 0.02.
        const dv::Vec3 p = dv::EffectRandom::InsideUnitSphere();
        transform().setLocalPosition(
            {initialPosition.x + p.x * shakePower, initialPosition.y + p.y * shakePower, initialPosition.z});
    } else if (!isCloseUp) {
        transform().setLocalPosition(initialPosition);
    }
}
