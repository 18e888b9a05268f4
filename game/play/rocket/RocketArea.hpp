#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

#include <vector>

namespace dv {
class Image;
}

// The rocket's target area: a pulsing backdrop and arrows that light up one after another.
class RocketArea : public dv::Component {
  public:
    std::vector<dv::Ref<dv::Image>> arrow;
    dv::Ref<dv::Image> backImage;

    void OnEnable() override;

  private:
    // Runs from the last arrow to the first, over and over, until the area is hidden.
    dv::Sequence ArrowCo();
};
