/*
 * Turns the animator's progress through a hit or death clip into the silhouette's alpha, once a
 * frame.
 */
#include "game/stages/HitFlash.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/SpriteRenderer.hpp"

float HitFlash::Strength() const {
    if (!animator) return 0;
    const float p = animator->normalizedTime();
    // With the defaults, p = 0.2 gives 0.85 * (1 - 0.5) = 0.425.
    if (animator->IsInState("Hit")) return hitStrength * (1 - dv::math::Clamp01(p / hitFade));
    if (animator->IsInState("Die")) return 1 - dv::math::Clamp01(p / dieFade);
    return 0;
}

void HitFlash::LateUpdate() {
    if (silhouette) silhouette->color.a = Strength();
}
