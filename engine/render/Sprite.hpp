#pragma once

#include "engine/core/Math.hpp"

#include <SDL_rect.h>

#include <string>

struct SDL_Texture;

namespace dv {

// A rectangle of an atlas page with the size, pivot and 9-slice borders it is drawn with.
// Sprites are owned by SpriteAtlas and stay at the same address for the process; only `texture`
// changes when the atlas is rebuilt on a new renderer.
struct Sprite {
    std::string name;
    SDL_Texture* texture = nullptr;  // an atlas page (may be null in a pure logic test: draw nothing)
    SDL_Rect rect{};                 // pixels in the page
    float pixelsPerUnit = 100;       // world size = rect size / pixelsPerUnit
    Vec2 pivot{0.5f, 0.5f};          // normalised, (0,0) bottom-left
    // 9-slice borders in pixels: left, bottom, right, top (0 = not sliced)
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    Vec2 sizePixels() const { return {float(rect.w), float(rect.h)}; }
    Vec2 worldSize() const {
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
        return {rect.w / ppu, rect.h / ppu};
    }
    bool sliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

using SpriteRef = const Sprite*;  // owned by the atlas, valid for the process

}  // namespace dv
