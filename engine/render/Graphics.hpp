#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"

#include <SDL_render.h>

#include <array>
#include <cstdint>

namespace dv {

struct Affine2;

// Immediate drawing on the current frame, used by every pass. Coordinates are SDL pixels: origin
// top-left, y down. Draws are batched: consecutive draws with the same texture become one
// SDL_RenderGeometry call. Code that calls SDL drawing functions itself or reads the pixels must call
// finish() first so that what was drawn before it stays underneath.
class Graphics {
  public:
    static SDL_Renderer* renderer();  // null when nothing is set up (logic-only tests)
    static int width();               // output size in pixels
    static int height();

    // Sprite drawn into an axis-aligned or rotated quad: corners in SDL pixels, order TL, TR, BR, BL.
    static void drawSprite(const Sprite& sprite, const std::array<Vec2, 4>& corners, Color tint,
                           bool flipX = false, bool flipY = false);
    // 9-slice when the sprite has borders; `borderScale` scales the border size in pixels.
    static void drawSpriteSliced(const Sprite& sprite, Rect dst, Color tint, float borderScale = 1);
    // Partial fill (UI Image fill amount): horizontal from the left, or radial 360 from the top, clockwise.
    static void drawSpriteFilled(const Sprite& sprite, Rect dst, Color tint, float fill, bool radial);
    // `angleDeg` turns clockwise on screen about `pivot` (normalised in dst, origin top-left), like
    // SDL_RenderCopyEx.
    static void drawTexture(SDL_Texture* texture, SDL_Rect src, Rect dst, Color tint, float angleDeg = 0,
                            Vec2 pivot = {0.5f, 0.5f});
    static void fillRect(Rect dst, Color color);
    // Covers the output with opaque rows, row y being the `period` pixels (ARGB) at
    // rows[y * period] repeated across, up to `rowCount` rows (copied: `rows` may go at once). Only
    // straight onto the software renderer's own surface and with no clip pushed; false otherwise, and
    // nothing is drawn. The rows are written as draws reach them; finish() writes the rest.
    static bool fillRepeatedRows(const std::uint32_t* rows, int period, int rowCount);
    static void drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount);
    // Clip stack (scroll views); rects in SDL pixels, intersected with the current clip.
    static void pushClip(Rect r);
    static void popClip();
    // The current clip, or the whole output when none is pushed.
    static Rect currentClip();
    static int clipDepth();

    // Sends the batched geometry to SDL.
    static void flush();
    // Everything drawn so far is on the output: flush(), and the rest of a backdrop written lazily.
    static void finish();

    // --- used by the renderers ---
    // The 9-slice grid of a sprite in a local rect (y up), mapped to pixels by `toPixels`; `borderScale`
    // is local units per sprite pixel. Used by world sliced sprites and by DrawSpriteSliced.
    static void drawSlicedMapped(const Sprite& sprite, const Affine2& toPixels, Rect local, Color tint,
                                 float borderScale);
    // Appends a quad to the batch; UVs in texture pixels, corners TL, TR, BR, BL. Unlike DrawSprite it
    // never uses the software renderer's baked copies: for draws whose colour or size changes every
    // frame (particles, fading dots), which would only churn that cache.
    static void pushQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                         const std::array<Vec2, 4>& uvPixels, SDL_Color color);
    static SDL_Color toSdl(Color c);

    // Bumped each time a renderer is attached: caches of textures made on an earlier renderer (text,
    // for one) are stale when it changed, because SDL destroys a renderer's textures with it.
    static std::uint64_t generation();

    // --- driven by RenderSystem ---
    // `target` is the surface a software renderer draws on, when the engine made it (headless): 1:1
    // draws go onto it directly.
    static void attach(SDL_Renderer* renderer, int width, int height, SDL_Surface* target = nullptr);
    static void detach();
    static void setOutputSize(int width, int height);
    // Draw calls that reached SDL since the frame began (benchmarks and batching tests); a run of direct
    // 1:1 draws on the software target counts as one.
    static int drawCallsThisFrame();
    // Quads the software renderer stretched through the reused scratch page this frame.
    static int stretchedThisFrame();
    // Quads the software renderer put straight onto its surface this frame.
    static int directThisFrame();
    // How textures that may be drawn stretched or 1:1 should be made on `renderer`: streaming on the
    // software renderer, whose stretched and direct draws read their pixels back (see Graphics.cpp),
    // static elsewhere.
    static int textureAccessFor(SDL_Renderer* renderer);
    static void beginFrame();
};

}  // namespace dv
