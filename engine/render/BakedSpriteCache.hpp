#pragma once

#include "engine/render/Sprite.hpp"

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Texture;

namespace dv {

// What a sprite looks like at one on-screen size: for SDL's software renderer only.
//
// Its blitters are fast for a plain alpha blend at 1:1 and several times slower when the texture is
// scaled or a colour modulates it. A sprite drawn axis-aligned at a steady size and tint (a ball, a
// block) is therefore drawn from a copy resampled to exactly that many pixels, tint, flips and 9-slice
// already applied. The resampling averages the covered source pixels, so small sprites also look
// smoother than a bilinear shrink. Copies live on one page that starts over when it fills; large ones
// (backdrops, full-width bars) get textures of their own, enough for a busy screen. A copy is made only
// for a look asked for twice in a row, and only a few per frame, so a size or tint that animates stays
// on the ordinary path instead of churning the page. Which looks get copies depends only on what is
// drawn and in what order, never on where sprites sit in memory, so every run draws alike.
class BakedSpriteCache {
  public:
    struct Request {
        const Sprite* sprite = nullptr;
        SDL_Color tint{255, 255, 255, 255};
        int width = 0, height = 0;  // on-screen pixels
        bool flipX = false, flipY = false;
        bool sliced = false;
        float borderPixels = 1;  // on-screen pixels per sprite pixel of border
    };
    // The copy's page and rect, made on first use; false when it cannot be made this frame.
    static bool lookup(const Request& request, SDL_Texture*& texture, SDL_Rect& rect);
    static void beginFrame();
    // Destroys the page (before its renderer goes away).
    static void clear();
    static int copies();       // on the shared page
    static int largeCopies();  // with textures of their own
};

}  // namespace dv
