/*
 * Maps a sprite's rectangle through its transform and the view into four pixel corners, skips it
 * when their bounds lie outside the view, and hands it to Graphics as one quad or as a sliced
 * sprite.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"

#include <algorithm>

namespace dv {

Vec2 SpriteRenderer::drawSize() const {
    if (size) return *size;
    return sprite ? sprite->worldSize() : Vec2{};
}

void SpriteRenderer::Render(const WorldView& view) {
    if (!sprite || !sprite->texture || color.a <= 0) return;
    Vec2 sz = drawSize();
    // Puts the pivot at the local origin: pivot (0.5, 0.5) with size 2 x 1 gives x -1, y -0.5,
    // width 2, height 1.
    Rect local{-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y, sz.x, sz.y};
    Affine2 toPixels = view.worldToPixels * transform().localToWorld();

    std::array<Vec2, 4> corners = {toPixels.apply({local.x, local.y + local.height}),
                                   toPixels.apply({local.x + local.width, local.y + local.height}),
                                   toPixels.apply({local.x + local.width, local.y}),
                                   toPixels.apply({local.x, local.y})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    if (!view.visible(minX, minY, maxX, maxY)) return;

    if (drawMode == SpriteDrawMode::Sliced && sprite->sliced()) {
        // The last argument is world units per sprite pixel, 0.01 at 100 pixels per unit, and
        // doesn't depend on the drawn size.
        Graphics::drawSlicedMapped(*sprite, toPixels, local, color, 1.0f / sprite->pixelsPerUnit);
    } else {
        Graphics::drawSprite(*sprite, corners, color, flipX, flipY);
    }
}

}  // namespace dv
