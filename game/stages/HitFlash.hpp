#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class Animator;
class SpriteRenderer;
}  // namespace dv

// Flashes an enemy white when it is hit or dies. A tint cannot make a painted picture white, so a white
// silhouette of the picture lies over it and shows while the animator plays "Hit" or "Die", fading out
// over the first part of the state.
class HitFlash : public dv::Component {
  public:
    dv::Ref<dv::Animator> animator;
    dv::Ref<dv::SpriteRenderer> silhouette;
    // How white at the start of a hit, and the fraction of the hit clip it takes to fade.
    float hitStrength = 0.85f;
    float hitFade = 0.4f;
    float dieFade = 0.25f;

    // The silhouette's alpha for the animator's state now.
    float Strength() const;

    void LateUpdate() override;
};
