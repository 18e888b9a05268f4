/*
 * Turns a screen size into a UI scale factor.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <cmath>

namespace dv {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Half the width at full height with a match of 0.5 averages -1 and 0, giving about 0.71.
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(math::Lerp(byWidth, byHeight, math::Clamp01(matchWidthOrHeight)));
}

}  // namespace dv
