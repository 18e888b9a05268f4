#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class SpriteRenderer;
}

// The combo badge that pops up where a block broke (a pooled copy).
class ComboEffect : public dv::Component {
  public:
    dv::Ref<dv::SpriteRenderer> imageCombo;
    // A glow over the badge, with the same sprite.
    dv::Ref<dv::SpriteRenderer> imageCombo_overay;

    void SetCombo();
};
