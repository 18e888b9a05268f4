#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

#include <vector>

namespace dv {
class Image;
}

// The rocket's target area: a pulsing backdrop and arrows that light up one after another, from the
// last to the first, for as long as the area is shown.
class RocketArea : public dv::Component {
  public:
    std::vector<dv::Ref<dv::Image>> arrow;
    dv::Ref<dv::Image> backImage;

    static constexpr float kBackAlphaLow = 0.5f;
    static constexpr float kBackPulseSeconds = 1.0f;
    static constexpr float kArrowLitAlpha = 0.75f;
    static constexpr float kArrowLightSeconds = 0.35f;
    static constexpr float kArrowStepSeconds = 0.2f;
    static constexpr float kArrowRestSeconds = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Runs from the last arrow to the first, over and over, until the area is hidden.
    dv::Sequence ArrowCo();

    // The authored alpha of each arrow, to which a hidden area's arrows go back: a light cut short
    // would otherwise become the next light's starting point.
    std::vector<float> arrowRestAlpha_;
};
