#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Canvas32.hpp"

#include <algorithm>
#include <vector>

// The canvas the game's painters draw into: premultiplied float pixels with the blend inlined, since
// a sprite is built from many translucent layers and every pixel is blended several times. When a
// painter is done its pixels go to the atlas's Canvas32 once. Coordinates as Canvas32: pixels, origin
// top-left, pixel centres at +0.5.
class ArtCanvas {
  public:
    ArtCanvas(int width, int height)
        : width_(std::max(1, width)),
          height_(std::max(1, height)),
          pixels_(std::size_t(width_) * height_ * 4, 0.0f) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Source over, with the colour's alpha scaled by `coverage`.
    void BlendPixel(int x, int y, dv::Color color, float coverage = 1) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        float a = color.a * coverage;
        if (a <= 0) return;
        a = std::min(a, 1.0f);
        float* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
        float keep = 1 - a;
        p[0] = color.r * a + p[0] * keep;
        p[1] = color.g * a + p[1] * keep;
        p[2] = color.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }
    void SetPixel(int x, int y, dv::Color color) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        float* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
        p[0] = color.r * color.a;
        p[1] = color.g * color.a;
        p[2] = color.b * color.a;
        p[3] = color.a;
    }
    // Straight colour; clear outside the canvas.
    dv::Color colorAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return dv::Color::Clear();
        const float* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
        if (p[3] <= 1e-6f) return dv::Color::Clear();
        return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
    }

    // A radial falloff from `color` at the centre to nothing at `radius` (glows, soft dots, blush).
    void SoftCircle(dv::Vec2 centre, float radius, dv::Color color, float hardness = 0);

    // Hands the pixels to the atlas's canvas (which starts transparent).
    void CopyTo(dv::Canvas32& target) const;

  private:
    int width_, height_;
    std::vector<float> pixels_;
};
