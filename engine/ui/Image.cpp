/*
 * Draws an Image by choosing one of four routes: a partial fill, a flat colour rect, a nine-slice,
 * or a plain sprite. Shapes are worked out in the element's local space (y up, canvas units), and
 * the matrix from localToPixels turns them into pixels only at the end. Draw settles the early
 * exits first, then tries Filled, then the case with no sprite, then Sliced; whatever remains is
 * drawn as a simple sprite. FillPolygon holds the fill geometry and reads only the fill settings
 * and the rect it is given, so it needs neither a texture nor a renderer.
 */
#include "engine/ui/Image.hpp"

#include "engine/render/Graphics.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// The UI's canvas units per sprite pixel at the usual 100 pixels per unit.
constexpr float kReferencePixelsPerUnit = 100;

// A sprite at 50 pixels per unit gives 2 canvas units per pixel. Zero or a negative value falls
// back to 100, giving 1, so the division is always defined.
float canvasUnitsPerSpritePixel(const Sprite& sprite) {
    return kReferencePixelsPerUnit /
           (sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : kReferencePixelsPerUnit);
}

// True when the off-diagonal terms vanish, so a mirrored or scaled rect still passes. A quarter
// turn does not, although its edges are straight too.
bool axisAligned(const Affine2& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
}

// Corners TL, TR, BR, BL of a local rect (y up) in pixels.
std::array<Vec2, 4> pixelCorners(const Affine2& m, Rect r) {
    return {m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height}),
            m.apply({r.x + r.width, r.y}), m.apply({r.x, r.y})};
}

// Taking the minimum and maximum keeps width and height non-negative even when a negative scale
// has swapped the corners.
Rect boundsOf(const std::array<Vec2, 4>& c) {
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Vec2 size = sprite->sizePixels() * canvasUnitsPerSpritePixel(*sprite);
    // With both anchors at one point the parent contributes nothing to the size, so sizeDelta is
    // the whole size. Stretched anchors would add the parent's span on top.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(size);
}

std::vector<Vec2> Image::FillPolygon(Rect r) const {
    float f = fillAmount_;
    if (f <= 0) return {};
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        // Filling from the right moves the left edge instead: a 200 wide rect at 0.25 gives w = 50
        // and starts at r.x + 150.
        float x0 = fillOrigin == kOriginRight ? r.x + r.width - w : r.x;
        return {{x0, r.y}, {x0, r.y + r.height}, {x0 + w, r.y + r.height}, {x0 + w, r.y}};
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f;
        float y0 = fillOrigin == kOriginTop ? r.y + r.height - h : r.y;
        return {{r.x, y0}, {r.x, y0 + h}, {r.x + r.width, y0 + h}, {r.x + r.width, y0}};
    }
    // Radial: angles run clockwise from the top in the rect's normalised square, so 45 degrees is
    // always a corner whatever the rect's shape.
    static constexpr float kStartAngle[] = {180, 90, 0, 270};  // bottom, right, top, left
    // An origin outside 0 to 3 is clamped to the nearest end, which keeps the table index in
    // range.
    float start = kStartAngle[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360 * f;
    float dir = fillClockwise ? 1.0f : -1.0f;
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    auto toLocal = [&](Vec2 n) { return Vec2{centre.x + n.x * r.width / 2, centre.y + n.y * r.height / 2}; };
    // Scales the direction until its larger component is 1, which puts the point on the edge of
    // the unit square. At 30 degrees (0.5, 0.866) becomes about (0.577, 1), a point on the top
    // edge.
    auto edgePoint = [&](float degrees) {
        float rad = degrees * kDeg2Rad;
        Vec2 d{std::sin(rad), std::cos(rad)};
        float t = 1 / std::max(std::fabs(d.x), std::fabs(d.y));
        return toLocal(d * t);
    };
    std::vector<Vec2> poly{centre, edgePoint(start)};
    struct Corner {
        float rel;
        Vec2 n;
    };
    std::vector<Corner> corners;
    for (Vec2 n : {Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}, Vec2{-1, 1}}) {
        // The arguments are x then y, the reverse of the usual order, so 0 is up and angles grow
        // clockwise, matching edgePoint. The corner (1, -1) gives 135.
        float angle = std::atan2(n.x, n.y) * kRad2Deg;
        float rel = wrap360(dir * (angle - start));
        // Keeps the corners strictly inside the sweep, measured from the start in the fill
        // direction. From the top, clockwise at 0.25, the sweep is 90: only (1, 1) at 45 passes,
        // giving centre, top middle, top-right corner, right middle.
        if (rel > 0 && rel < sweep) corners.push_back({rel, n});
    }
    // The fan needs its outline in sweep order, and the loop's order fits only some origins.
    // Clockwise from the bottom the corners come at 225, 315, 45 and 135.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
    for (const auto& c : corners) poly.push_back(toLocal(c.n));
    poly.push_back(edgePoint(start + dir * sweep));
    return poly;
}

void Image::Draw(const UiDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color tint = drawColor(context.alpha);
    if (tint.a <= 0) return;
    Rect r = rt->rect();
    Affine2 m = localToPixels();
    bool hasTexture = sprite && sprite->texture;
    if (sprite && !sprite->texture) return;  // a logic test without a renderer

    if (type == Type::Filled) {
        std::vector<Vec2> poly = FillPolygon(r);
        if (poly.size() < 3) return;
        int tw = 1, th = 1;
        // The texture size turns sprite pixels into 0..1 coordinates. Without a texture, tw and th
        // stay 1 and are not used.
        if (hasTexture) SDL_QueryTexture(sprite->texture, nullptr, nullptr, &tw, &th);
        SDL_Color color = Graphics::toSdl(tint);
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(poly.size());
        for (Vec2 p : poly) {
            Vec2 px = m.apply(p);
            SDL_FPoint uv{0, 0};
            if (hasTexture) {
                float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
                // v is flipped because local y grows upwards while the sprite rect's rows count
                // downwards: the top of the rect reads the sprite's first row.
                float v = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
                uv = {(sprite->rect.x + u * sprite->rect.w) / tw, (sprite->rect.y + v * sprite->rect.h) / th};
            }
            vertices.push_back({{px.x, px.y}, color, uv});
        }
        std::vector<int> indices;
        // A fan around vertex 0: four vertices give triangles (0, 1, 2) and (0, 2, 3). This works
        // for the quads as well as for the radial shape, whose first point is the centre.
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            indices.insert(indices.end(), {0, i, i + 1});
        }
        Graphics::drawGeometry(hasTexture ? sprite->texture : nullptr, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        return;
    }

    // Only an image with no sprite gets here, since a sprite lacking a texture has already
    // returned.
    if (!hasTexture) {
        auto corners = pixelCorners(m, r);
        // fillRect takes an upright rect, so a rotated element goes out as a quad; its bounding
        // box would cover too much.
        if (axisAligned(m)) {
            Graphics::fillRect(boundsOf(corners), tint);
        } else {
            Graphics::pushQuad(nullptr, corners, {Vec2{}, Vec2{}, Vec2{}, Vec2{}}, Graphics::toSdl(tint));
        }
        return;
    }

    if (type == Type::Sliced && sprite->sliced()) {
        float scale = canvasUnitsPerSpritePixel(*sprite) / std::max(pixelsPerUnitMultiplier, 1e-3f);
        // Borders that would overlap in a small rect shrink together.
        float bw = (sprite->borderLeft + sprite->borderRight) * scale;
        float bh = (sprite->borderBottom + sprite->borderTop) * scale;
        // One factor serves both axes so the corners keep their proportions. Borders totalling 40
        // units in a rect 20 wide give 0.5, and the height can only lower it further.
        float shrink = 1;
        if (bw > r.width && bw > 0) shrink = std::min(shrink, r.width / bw);
        if (bh > r.height && bh > 0) shrink = std::min(shrink, r.height / bh);
        scale *= shrink;
        Graphics::drawSlicedMapped(*sprite, m, r, tint, scale);
        return;
    }

    Rect dst = r;
    if (preserveAspect && sprite->rect.w > 0 && sprite->rect.h > 0 && r.width > 0 && r.height > 0) {
        float spriteRatio = float(sprite->rect.w) / float(sprite->rect.h);
        float rectRatio = r.width / r.height;
        Vec2 pv = rt->pivot();
        // The sprite is relatively wider than the rect, so the width is kept and the height
        // reduced. A 200x100 sprite in a 100x100 rect gets h = 50, and a pivot of 0.5 moves it up
        // by 25. Shifting by the pivot's share leaves the pivot point where it was.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            dst.y += (r.height - h) * pv.y;
            dst.height = h;
        } else {
            float w = r.height * spriteRatio;
            dst.x += (r.width - w) * pv.x;
            dst.width = w;
        }
    }
    Graphics::drawSprite(*sprite, pixelCorners(m, dst), tint);
}

}  // namespace dv
