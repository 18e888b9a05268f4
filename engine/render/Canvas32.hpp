#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace dv {

// How a shape is filled: one colour, or a gradient evaluated at each pixel centre.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from = Color::White();
    Color to = Color::White();
    Vec2 p0{}, p1{};  // linear: from p0 to p1; radial: centre p0, radius p1.x
    // Solid paint reads as a plain colour at every call site (canvas.FillCircle(c, r, Color::Hex(...))).
    Paint(Color solid = Color::White()) : from(solid), to(solid) {}  // NOLINT: implicit on purpose
    static Paint Linear(Vec2 start, Vec2 end, Color startColor, Color endColor);
    static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
    Color at(Vec2 p) const;
};

// A CPU RGBA canvas that sprite painters draw into before the atlas is uploaded. Pixels are ARGB8888
// words (0xAARRGGBB, straight alpha), row-major from the top. Coordinates are pixels with the origin at
// the top-left and y down; pixel (x, y) has its centre at (x + 0.5, y + 0.5). Every shape is
// anti-aliased by its distance to the edge and composited "source over" what is already there.
class Canvas32 {
  public:
    Canvas32(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t pixel(int x, int y) const;  // 0 outside the canvas
    Color colorAt(int x, int y) const;

    void Clear(Color color = Color::Clear());
    void SetPixel(int x, int y, Color color);                        // replaces
    void BlendPixel(int x, int y, Color color, float coverage = 1);  // source over

    void FillRect(Rect r, const Paint& paint);
    void FillCircle(Vec2 centre, float radius, const Paint& paint);
    void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
    // A band between the two radii.
    void FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& paint);
    void FillRoundedRect(Rect r, float radius, const Paint& paint);
    // A rounded rect whose outer `rimWidth` pixels are the rim colour (the panel look).
    void FillRoundedRectWithRim(Rect r, float radius, const Paint& fill, Color rim, float rimWidth);
    void StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint);
    // Any simple polygon (even-odd fill), e.g. horns, wings, stars.
    void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
    // A line with round caps.
    void DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint);
    // A blurred rounded rect: full colour inside, fading out over `blur` pixels around the edge.
    void SoftShadow(Rect r, float radius, float blur, Color color);
    // A radial falloff from `color` at the centre to transparent at `radius` (glows, soft dots).
    void SoftCircle(Vec2 centre, float radius, Color color, float hardness = 0);

    // The general form every shape uses: `distance` answers the signed distance to the edge in pixels
    // (negative inside); pixels are only visited inside `bounds`.
    void FillShape(Rect bounds, const std::function<float(Vec2)>& distance, const Paint& paint);

    // Composites another canvas at (x, y), source over.
    void Blit(const Canvas32& source, int x, int y);
    // Multiplies every pixel (e.g. to derive a white silhouette's tinted copy).
    void Multiply(Color color);

  private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace dv
