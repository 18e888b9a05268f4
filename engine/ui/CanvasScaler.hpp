#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace dv {

// Scales a canvas with the screen against a reference resolution. The game is portrait 1080 x 1920 and
// matches the width, so a 540-wide window draws the UI at half size.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    // 0 follows the width, 1 the height; in between blends them logarithmically.
    float matchWidthOrHeight = 0;

    float ScaleFor(Vec2 screen) const;
};

}  // namespace dv
