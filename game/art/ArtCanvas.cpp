/*
 * Holds the canvas's longer pixel loops: a soft disc blended pixel by pixel, and the hand-over
 * that divides the alpha back out of the premultiplied pixels.
 */
#include "game/art/ArtCanvas.hpp"

#include <cmath>

void ArtCanvas::SoftCircle(dv::Vec2 centre, float radius, dv::Color color, float hardness) {
    if (radius <= 0) return;
    // Kept below 1 because 1 - hardness is a divisor. With hardness 0.5, a pixel at three quarters
    // of the radius gets half strength.
    hardness = dv::math::Clamp(hardness, 0.0f, 0.99f);
    int x0 = std::max(0, int(std::floor(centre.x - radius)));
    int y0 = std::max(0, int(std::floor(centre.y - radius)));
    int x1 = std::min(width_, int(std::ceil(centre.x + radius)));
    int y1 = std::min(height_, int(std::ceil(centre.y + radius)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            float t = std::sqrt(dx * dx + dy * dy) / radius;
            if (t >= 1) continue;
            // Full strength inside `hardness`, then a smooth fall to the edge.
            float k = dv::math::Clamp01((1 - t) / (1 - hardness));
            BlendPixel(x, y, color, k * k * (3 - 2 * k));
        }
    }
}

void ArtCanvas::CopyTo(dv::Canvas32& target) const {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
            // Less than half an 8-bit step of alpha counts as empty, which also avoids dividing by
            // zero.
            if (p[3] < 0.5f / 255) continue;
            target.SetPixel(x, y, {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]});
        }
    }
}
