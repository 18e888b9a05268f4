#pragma once

#include "engine/core/Component.hpp"

namespace dv {

// Clips the children to this object's rect, like RectMask2D; the object's own graphic is drawn only
// when showMaskGraphic is set (it still catches touches either way).
class Mask : public Component {
  public:
    bool showMaskGraphic = true;
};

}  // namespace dv
