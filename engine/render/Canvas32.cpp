/*
 * Draws anti-aliased shapes on the CPU into an array of 32-bit pixels, alpha in the top byte and
 * colour not premultiplied. Most shapes are described by a signed distance, negative inside, which
 * FillShape turns into coverage at each pixel centre; Paint supplies the colour there and
 * BlendPixel lays it over what is already drawn. The soft shadow and soft circle run their own
 * loops because their ramps are wider than one pixel. Each blend rounds back to 8 bits, and later
 * calls cover earlier ones, so the order of drawing matters.
 */
#include "engine/render/Canvas32.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// Clamped before scaling so that the cast cannot overflow: 1 becomes 255.5 and truncates to 255.
// Adding a half rounds to the nearest step.
std::uint8_t toByte(float v) {
    return std::uint8_t(math::Clamp01(v) * 255.0f + 0.5f);
}

std::uint32_t pack(Color c) {
    return (std::uint32_t(toByte(c.a)) << 24) | (std::uint32_t(toByte(c.r)) << 16) |
           (std::uint32_t(toByte(c.g)) << 8) | std::uint32_t(toByte(c.b));
}

Color unpack(std::uint32_t p) {
    return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, (p >> 24) / 255.0f};
}

// The edges may come in falling order, as in SoftCircle, and the curve then runs from 1 down to 0
// as x grows. They must differ, or the division is by zero.
float smoothstep(float e0, float e1, float x) {
    float t = math::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Measures from an inner box shrunk by the radius, then subtracts the radius. For a 64 by 64 box
// at the origin with radius 16, the point (64, 32) gives qx 16 and qy -16, hence 16 + 0 - 16 = 0,
// on the edge; the centre gives 0 - 16 - 16 = -32. The radius is held to half the shorter side,
// where the ends become half circles.
float roundedBoxDistance(Vec2 p, Rect r, float radius) {
    radius = std::max(0.0f, std::min(radius, std::min(r.width, r.height) * 0.5f));
    Vec2 c = r.center();
    float qx = std::fabs(p.x - c.x) - r.width * 0.5f + radius;
    float qy = std::fabs(p.y - c.y) - r.height * 0.5f + radius;
    float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Clamping h to the segment makes points beyond an end measure to that end, which gives lines
// round caps. A segment of no length counts as a point.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = ba.sqrLength();
    float h = len2 > 1e-12f ? math::Clamp01(Vec2::Dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * h).length();
}

Rect grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

}  // namespace

Paint Paint::Linear(Vec2 start, Vec2 end, Color startColor, Color endColor) {
    Paint p(startColor);
    p.kind = Kind::Linear;
    p.to = endColor;
    p.p0 = start;
    p.p1 = end;
    return p;
}

// The radius travels in p1.x, where at() reads it; p1.y is unused for this kind.
Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
    Paint p(inner);
    p.kind = Kind::Radial;
    p.to = outer;
    p.p0 = centre;
    p.p1 = {radius, 0};
    return p;
}

Color Paint::at(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return from;
        case Kind::Linear: {
            Vec2 d = p1 - p0;
            float len2 = d.sqrLength();
            float t = len2 > 1e-12f ? math::Clamp01(Vec2::Dot(p - p0, d) / len2) : 0.0f;
            return Color::Lerp(from, to, t);
        }
        case Kind::Radial: {
            // Without a usable radius the whole plane gets the outer colour.
            float t = p1.x > 1e-6f ? math::Clamp01((p - p0).length() / p1.x) : 1.0f;
            return Color::Lerp(from, to, t);
        }
    }
    return from;
}

// The pixel array is sized from the clamped members, so they must be declared before it. A zero or
// negative size yields one pixel on that axis.
Canvas32::Canvas32(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(std::size_t(width_) * height_, 0) {}

std::uint32_t Canvas32::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[std::size_t(y) * width_ + x];
}

Color Canvas32::colorAt(int x, int y) const {
    return unpack(pixel(x, y));
}

void Canvas32::Clear(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), pack(color));
}

// Replaces the pixel, alpha included, where BlendPixel would mix.
void Canvas32::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = pack(color);
}

// Source-over for colours that are not premultiplied, hence the division by the resulting alpha.
// White at half alpha over opaque black gives alpha 1 and 0.5 per channel, stored as 128. Over an
// empty pixel keep is 0, so the colour goes in undimmed and soft edges get no dark fringe.
void Canvas32::BlendPixel(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = math::Clamp01(color.a * coverage);
    if (sa <= 0) return;
    std::uint32_t& dst = pixels_[std::size_t(y) * width_ + x];
    Color d = unpack(dst);
    float outA = sa + d.a * (1 - sa);
    if (outA <= 1e-6f) {
        dst = 0;
        return;
    }
    float keep = d.a * (1 - sa);
    Color out{(color.r * sa + d.r * keep) / outA, (color.g * sa + d.g * keep) / outA,
              (color.b * sa + d.b * keep) / outA, outA};
    dst = pack(out);
}

// The distance must be in pixels: -0.5 or less is fully covered, 0 is half covered, 0.5 or more is
// untouched. The bounds merely limit the loop and are clipped to the canvas, so callers leave a
// pixel of margin around the shape, or the edge ramp would be cut off.
void Canvas32::FillShape(Rect bounds, const std::function<float(Vec2)>& distance, const Paint& paint) {
    int x0 = std::max(0, int(std::floor(bounds.x)));
    int y0 = std::max(0, int(std::floor(bounds.y)));
    int x1 = std::min(width_, int(std::ceil(bounds.x + bounds.width)));
    int y1 = std::min(height_, int(std::ceil(bounds.y + bounds.height)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            // A one-pixel ramp across the edge is the anti-aliasing.
            float coverage = math::Clamp01(0.5f - distance(p));
            if (coverage > 0) BlendPixel(x, y, paint.at(p), coverage);
        }
    }
}

void Canvas32::FillRect(Rect r, const Paint& paint) {
    FillShape(
        grow(r, 1), [r](Vec2 p) { return roundedBoxDistance(p, r, 0); }, paint);
}

void Canvas32::FillCircle(Vec2 centre, float radius, const Paint& paint) {
    Rect bounds{centre.x - radius - 1, centre.y - radius - 1, 2 * radius + 2, 2 * radius + 2};
    FillShape(
        bounds, [centre, radius](Vec2 p) { return (p - centre).length() - radius; }, paint);
}

void Canvas32::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
    float rx = std::max(radii.x, 0.01f), ry = std::max(radii.y, 0.01f);
    Rect bounds{centre.x - rx - 1, centre.y - ry - 1, 2 * rx + 2, 2 * ry + 2};
    FillShape(
        bounds,
        [centre, rx, ry](Vec2 p) {
            // A close approximation of the ellipse distance, exact on the axes.
            Vec2 q = p - centre;
            // k0 is 1 on the outline, and k1 scales the result back to pixels. With radii 10 and
            // 5, a point 12 right of the centre has k0 1.2 and k1 0.12, giving 1.2 * 0.2 / 0.12 =
            // 2.
            float k0 = Vec2(q.x / rx, q.y / ry).length();
            float k1 = Vec2(q.x / (rx * rx), q.y / (ry * ry)).length();
            // At the centre k1 is 0; the nearest outline is then the shorter radius away.
            if (k1 < 1e-9f) return -std::min(rx, ry);
            return k0 * (k0 - 1) / k1;
        },
        paint);
}

void Canvas32::FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& paint) {
    Rect bounds{centre.x - outerRadius - 1, centre.y - outerRadius - 1, 2 * outerRadius + 2,
                2 * outerRadius + 2};
    FillShape(
        bounds,
        [centre, outerRadius, innerRadius](Vec2 p) {
            float d = (p - centre).length();
            // The larger of the two distances is negative only where the point is inside the outer
            // circle and outside the inner one.
            return std::max(d - outerRadius, innerRadius - d);
        },
        paint);
}

void Canvas32::FillRoundedRect(Rect r, float radius, const Paint& paint) {
    FillShape(
        grow(r, 1), [r, radius](Vec2 p) { return roundedBoxDistance(p, r, radius); }, paint);
}

// The rim colour fills the whole shape first and the fill goes on top, so a translucent fill lets
// the rim colour show through. Reducing the radius by the rim width keeps the corners concentric:
// radius 24 with a rim of 4 leaves 20 inside.
void Canvas32::FillRoundedRectWithRim(Rect r, float radius, const Paint& fill, Color rim, float rimWidth) {
    FillRoundedRect(r, radius, rim);
    FillRoundedRect(grow(r, -rimWidth), std::max(0.0f, radius - rimWidth), fill);
}

// The stroke lies wholly inside the outline. For width 4 the shifted distance is 0 at the edge and
// at 4 pixels in, and -2 midway between.
void Canvas32::StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint) {
    float half = width * 0.5f;
    FillShape(
        grow(r, 1),
        [r, radius, half](Vec2 p) { return std::fabs(roundedBoxDistance(p, r, radius) + half) - half; },
        paint);
}

void Canvas32::FillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Rect bounds{minX - 1, minY - 1, maxX - minX + 2, maxY - minY + 2};
    FillShape(
        bounds,
        [&points](Vec2 p) {
            // Distance to the nearest edge, signed by the even-odd crossing count.
            float best = 1e30f;
            bool inside = false;
            // Starting j at the last point closes the outline, so callers need not repeat the
            // first one.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                Vec2 a = points[j], b = points[i];
                best = std::min(best, segmentDistance(p, a, b));
                // The strict test on one side and not the other counts a vertex shared by two
                // edges once, and it skips level edges, whose division would be by zero.
                if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
                    inside = !inside;
                }
            }
            return inside ? -best : best;
        },
        paint);
}

void Canvas32::DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
    float half = width * 0.5f;
    Rect bounds{std::min(a.x, b.x) - half - 1, std::min(a.y, b.y) - half - 1,
                std::fabs(a.x - b.x) + width + 2, std::fabs(a.y - b.y) + width + 2};
    FillShape(
        bounds, [a, b, half](Vec2 p) { return segmentDistance(p, a, b) - half; }, paint);
}

// Alpha is full from half the blur inside the outline and reaches zero one blur outside it: for
// blur 14, from 7 pixels in to 14 out. The minimum blur keeps the two ends of the ramp apart.
void Canvas32::SoftShadow(Rect r, float radius, float blur, Color color) {
    blur = std::max(blur, 0.5f);
    int x0 = std::max(0, int(std::floor(r.x - blur)));
    int y0 = std::max(0, int(std::floor(r.y - blur)));
    int x1 = std::min(width_, int(std::ceil(r.x + r.width + blur)));
    int y1 = std::min(height_, int(std::ceil(r.y + r.height + blur)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = roundedBoxDistance({x + 0.5f, y + 0.5f}, r, radius);
            float a = 1 - smoothstep(-blur * 0.5f, blur, d);
            if (a > 0) BlendPixel(x, y, color, a);
        }
    }
}

void Canvas32::SoftCircle(Vec2 centre, float radius, Color color, float hardness) {
    hardness = math::Clamp(hardness, 0.0f, 0.99f);
    int x0 = std::max(0, int(std::floor(centre.x - radius)));
    int y0 = std::max(0, int(std::floor(centre.y - radius)));
    int x1 = std::min(width_, int(std::ceil(centre.x + radius)));
    int y1 = std::min(height_, int(std::ceil(centre.y + radius)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float t = (Vec2{x + 0.5f, y + 0.5f} - centre).length() / radius;
            float a = smoothstep(1.0f, hardness, t);
            if (a > 0) BlendPixel(x, y, color, a);
        }
    }
}

// Blends the source over this canvas with its top-left pixel at (x, y), which may be negative,
// since BlendPixel drops what falls outside.
void Canvas32::Blit(const Canvas32& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx) {
            std::uint32_t p = source.pixels_[std::size_t(sy) * source.width_ + sx];
            if (p >> 24) BlendPixel(x + sx, y + sy, unpack(p));
        }
    }
}

// Works on the stored 8-bit values, so repeated calls add up rounding, and pack clamps results
// above 1.
void Canvas32::Multiply(Color color) {
    for (auto& p : pixels_) p = pack(unpack(p) * color);
}

}  // namespace dv
