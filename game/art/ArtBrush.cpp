/*
 * Paints shapes by turning each pixel's signed distance to the edge, negative inside, into an
 * alpha and blending the result into the canvas. The painting functions share shadeNear, which
 * walks the bounds in tiles, drops those the shape cannot affect and asks a callback for the
 * colour of the remaining pixels. A painter must therefore pass bounds and a reach that cover
 * everything its callback can colour, or the effect is cut off. The colour helpers stand apart
 * from this.
 */
#include "game/art/ArtBrush.hpp"

using dv::Color;
using dv::Rect;
using dv::Vec2;

namespace {

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Shapes leave most of their bounds untouched, so the bounds are walked in tiles: a tile whose centre
// is far enough outside the shape is skipped without visiting its pixels. The margin allows for the
// approximate distances (ellipses) being a little too large.
constexpr int kTile = 8;
// Half the diagonal of an 8-pixel tile is about 5.7; times 1.6 for inexact distances, plus 2,
// gives about 11.05. Much less could drop tiles whose corners still touch the shape.
constexpr float kTileReach = kTile * 0.7072f * 1.6f + 2;

// `reach` is how far outside the shape (in its own distance) a pixel can still be touched; `depth`,
// when positive, how far inside: tiles deeper than that are skipped too.
template <typename Canvas, typename ColorAt>
void shadeNear(Canvas& canvas, Rect bounds, const ArtShape& shape, Vec2 shapeOffset, float reach,
               ColorAt&& colorAt, float depth = 0) {
    int x0 = std::max(0, int(std::floor(bounds.x)));
    int y0 = std::max(0, int(std::floor(bounds.y)));
    int x1 = std::min(canvas.width(), int(std::ceil(bounds.x + bounds.width)));
    int y1 = std::min(canvas.height(), int(std::ceil(bounds.y + bounds.height)));
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            int tx1 = std::min(tx + kTile, x1), ty1 = std::min(ty + kTile, y1);
            Vec2 centre{(tx + tx1) * 0.5f, (ty + ty1) * 0.5f};
            float d = shape(centre - shapeOffset);
            if (d > reach + kTileReach || (depth > 0 && d < -(depth + kTileReach))) continue;
            for (int y = ty; y < ty1; ++y) {
                for (int x = tx; x < tx1; ++x) {
                    Color c = colorAt(Vec2{x + 0.5f, y + 0.5f});
                    if (c.a > 0.002f) canvas.BlendPixel(x, y, c);
                }
            }
        }
    }
}

}  // namespace

namespace art {

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, dv::math::Clamp01(t));
}

Color Lighter(Color c, float t) {
    return Mix(c, Color(1, 1, 1, c.a), t);
}

Color Darker(Color c, float t) {
    return Mix(c, kInk.withAlpha(c.a), t);
}

Color Hsv(float hueDeg, float s, float v, float alpha) {
    // The double fmod brings negative hues into range: -30 becomes 330, so h is 5.5. At full
    // saturation and value c is 1 and x is 0.5, which gives red 1, green 0, blue 0.5.
    float h = std::fmod(std::fmod(hueDeg, 360.0f) + 360.0f, 360.0f) / 60.0f;
    float c = v * s;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    float m = v - c;
    return {r + m, g + m, b + m, alpha};
}

// e0 and e1 must differ, since their gap is the divisor; the callers here hold blur and softness
// to at least 0.5.
float Smoothstep(float e0, float e1, float x) {
    float t = dv::math::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

template <typename Canvas>
void Fill(Canvas& canvas, const ArtShape& shape, const dv::Paint& paint) {
    shadeNear(canvas, shape.bounds, shape, {}, 0.5f, [&](Vec2 p) {
        // The edge is one pixel wide: a centre 0.5 inside gets full coverage, one on the edge
        // half, one 0.5 outside none.
        float coverage = dv::math::Clamp01(0.5f - shape(p));
        if (coverage <= 0) return Color::Clear();
        Color c = paint.kind == dv::Paint::Kind::Solid ? paint.from : paint.at(p);
        c.a *= coverage;
        return c;
    });
}

template <typename Canvas>
void FillOutlined(Canvas& canvas, const ArtShape& shape, const dv::Paint& paint, Color outline, float width) {
    // One pass: the outline where only the grown shape covers, the paint over it inside.
    shadeNear(canvas, grown(shape.bounds, width), shape, {}, width + 0.5f, [&](Vec2 p) {
        float d = shape(p);
        float outer = dv::math::Clamp01(0.5f - (d - width));
        if (outer <= 0) return Color::Clear();
        float inner = dv::math::Clamp01(0.5f - d);
        if (inner <= 0) return outline.withAlpha(outline.a * outer);
        Color body = paint.kind == dv::Paint::Kind::Solid ? paint.from : paint.at(p);
        if (inner >= 1) return body;
        // With width 3, a centre at distance 0 has outer 1 and inner 0.5, so outline and paint mix
        // evenly; at distance 3 only the outline remains, at half alpha.
        Color mixed = Color::Lerp(outline, body, inner);
        return mixed.withAlpha(mixed.a * outer);
    });
}

template <typename Canvas>
void Shadow(Canvas& canvas, const ArtShape& shape, Vec2 offset, float blur, Color color) {
    blur = std::max(blur, 0.5f);
    Rect b = grown(shape.bounds, blur);
    // The offset moves both the bounds and the shape in the tile test; moving only one would skip
    // tiles the shadow needs.
    shadeNear(canvas, {b.x + offset.x, b.y + offset.y, b.width, b.height}, shape, offset, blur, [&](Vec2 p) {
        float d = shape(Vec2{p.x - offset.x, p.y - offset.y});
        // The fade starts half a blur inside the edge, so at the edge itself about 74% of the
        // alpha is left.
        return color.withAlpha(color.a * (1 - Smoothstep(-blur * 0.5f, blur, d)));
    });
}

template <typename Canvas>
void Glow(Canvas& canvas, const ArtShape& shape, float radius, Color color) {
    radius = std::max(radius, 0.5f);
    shadeNear(canvas, grown(shape.bounds, radius), shape, {}, radius, [&](Vec2 p) {
        float d = shape(p);
        float t = d <= 0 ? 1.0f : std::max(0.0f, 1 - d / radius);
        // Squaring makes the glow drop quickly: halfway to the radius a quarter of the alpha
        // remains.
        return color.withAlpha(color.a * t * t);
    });
}

template <typename Canvas>
void Crescent(Canvas& canvas, const ArtShape& shape, Vec2 offset, float softness, Color color) {
    softness = std::max(softness, 0.5f);
    // Only a band along the edge can be uncovered by the moved shape; deeper tiles are skipped.
    shadeNear(
        canvas, shape.bounds, shape, {}, 0.5f,
        [&](Vec2 p) {
            float coverage = dv::math::Clamp01(0.5f - shape(p));
            if (coverage <= 0) return Color::Clear();
            // Moving the shape changes the distance at a point by at most the offset's length.
            // With offset (3, 4) and softness 2, points deeper than 7 are still more than 2 inside
            // the moved shape and get nothing, hence the depth passed below.
            float outsideMoved = Smoothstep(-softness, softness, shape(Vec2{p.x - offset.x, p.y - offset.y}));
            return color.withAlpha(color.a * coverage * outsideMoved);
        },
        offset.length() + softness);
}

template <typename Canvas>
void FillClipped(Canvas& canvas, const ArtShape& shape, const ArtShape& clip, const dv::Paint& paint) {
    Fill(canvas, Intersect(shape, clip), paint);
}

void BlitClipped(ArtCanvas& canvas, const ArtCanvas& source, Vec2 offset, const ArtShape& clip) {
    shadeNear(canvas, clip.bounds, clip, {}, 0.5f, [&](Vec2 p) {
        float coverage = dv::math::Clamp01(0.5f - clip(p));
        if (coverage <= 0) return Color::Clear();
        // Sampling is by whole source pixels: at offset 10, canvas pixel 12 reads source pixel 2.
        // Past the source's edge colorAt answers clear, so a larger clip adds nothing.
        Color s = source.colorAt(int(std::floor(p.x - offset.x)), int(std::floor(p.y - offset.y)));
        return s.withAlpha(s.a * coverage);
    });
}

// The templates are defined here and not in the header, so other files can link only against the
// canvas types listed; another type needs its own six lines.
template void Fill(ArtCanvas&, const ArtShape&, const dv::Paint&);
template void FillOutlined(ArtCanvas&, const ArtShape&, const dv::Paint&, Color, float);
template void Shadow(ArtCanvas&, const ArtShape&, Vec2, float, Color);
template void Glow(ArtCanvas&, const ArtShape&, float, Color);
template void Crescent(ArtCanvas&, const ArtShape&, Vec2, float, Color);
template void FillClipped(ArtCanvas&, const ArtShape&, const ArtShape&, const dv::Paint&);
template void Fill(dv::Canvas32&, const ArtShape&, const dv::Paint&);
template void FillOutlined(dv::Canvas32&, const ArtShape&, const dv::Paint&, Color, float);
template void Shadow(dv::Canvas32&, const ArtShape&, Vec2, float, Color);
template void Glow(dv::Canvas32&, const ArtShape&, float, Color);
template void Crescent(dv::Canvas32&, const ArtShape&, Vec2, float, Color);
template void FillClipped(dv::Canvas32&, const ArtShape&, const ArtShape&, const dv::Paint&);

}  // namespace art
