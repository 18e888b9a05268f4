#pragma once

#include "engine/render/Canvas32.hpp"
#include "game/art/ArtCanvas.hpp"
#include "game/art/ArtShape.hpp"

#include <algorithm>
#include <cmath>

// Painting with shapes: fills, outlines, soft shadows, glows and the two-tone shading that gives the
// cartoon look. All of it reads a shape's distance, so none of it needs a blur pass.
namespace art {

// The deep ink of the palette: outlines and pupils lean to it instead of to black.
inline constexpr dv::Color kInk = dv::Color::Hex(0x2a1f3d);

dv::Color Mix(dv::Color a, dv::Color b, float t);
dv::Color Lighter(dv::Color c, float t);
// Towards the palette's ink, so shades stay in the family instead of going grey.
dv::Color Darker(dv::Color c, float t);
// Hue in degrees, saturation and value 0..1.
dv::Color Hsv(float hueDeg, float saturation, float value, float alpha = 1);

float Smoothstep(float edge0, float edge1, float x);

// The painting functions take either canvas: the game's painters draw into an ArtCanvas, and a
// dv::Canvas32 works too (instantiated for both).
template <typename Canvas>
void Fill(Canvas& canvas, const ArtShape& shape, const dv::Paint& paint);
// The shape with an outline of `width` pixels around it.
template <typename Canvas>
void FillOutlined(Canvas& canvas, const ArtShape& shape, const dv::Paint& paint, dv::Color outline,
                  float width);
// A soft drop shadow: full inside, fading out over `blur` pixels past the edge.
template <typename Canvas>
void Shadow(Canvas& canvas, const ArtShape& shape, dv::Vec2 offset, float blur, dv::Color color);
// A glow around the shape, strongest at its edge and gone at `radius`.
template <typename Canvas>
void Glow(Canvas& canvas, const ArtShape& shape, float radius, dv::Color color);
// Colours the part of `shape` that the shape moved by `offset` does not cover, softened over
// `softness` pixels: a shade on the far side of a light, or (with white) a rim light.
template <typename Canvas>
void Crescent(Canvas& canvas, const ArtShape& shape, dv::Vec2 offset, float softness, dv::Color color);
// Fills `shape` only where it lies inside `clip` (spots on a body, a gloss on a block).
template <typename Canvas>
void FillClipped(Canvas& canvas, const ArtShape& shape, const ArtShape& clip, const dv::Paint& paint);

// Composites `source` at `offset` (pixels), only where it lies inside `clip` (avatars in their disc).
void BlitClipped(ArtCanvas& canvas, const ArtCanvas& source, dv::Vec2 offset, const ArtShape& clip);

// Visits every pixel of `bounds` (clamped to the canvas) with its centre and blends the colour the
// function answers (its alpha is the coverage). For effects no shape describes: noise, rays, stripes.
template <typename Canvas, typename ColorAt>
void Shade(Canvas& canvas, dv::Rect bounds, ColorAt&& colorAt) {
    int x0 = std::max(0, int(std::floor(bounds.x)));
    int y0 = std::max(0, int(std::floor(bounds.y)));
    int x1 = std::min(canvas.width(), int(std::ceil(bounds.x + bounds.width)));
    int y1 = std::min(canvas.height(), int(std::ceil(bounds.y + bounds.height)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            dv::Color c = colorAt(dv::Vec2{x + 0.5f, y + 0.5f});
            if (c.a > 0.002f) canvas.BlendPixel(x, y, c);
        }
    }
}

}  // namespace art
