#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace dv {

// What the world pass hands every renderer: the map from world units to SDL pixels of the main camera,
// and the output size for culling.
struct WorldView {
    Affine2 worldToPixels;
    float pixelsPerUnit = 100;  // screen pixels per world unit
    int width = 0, height = 0;

    Vec2 toPixels(Vec2 world) const { return worldToPixels.apply(world); }
    // True when a pixel-space box overlaps the output (with a small margin).
    bool visible(float minX, float minY, float maxX, float maxY) const {
        return maxX >= -2 && maxY >= -2 && minX <= width + 2 && minY <= height + 2;
    }
};

}  // namespace dv
