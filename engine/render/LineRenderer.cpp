/*
 * Turns a list of points into a drawn line, either a solid strip with mitred joins or a row of
 * evenly spaced dots. Render first fills two scratch arrays, the points in world space and the
 * running length up to each one, and both drawing paths read them, so neither can run on its own.
 * The running length divided by the total gives a t from 0 to 1 that picks width and colour along
 * the line. Geometry is worked out in world units, converted through the view, and handed to
 * Graphics.
 */
#include "engine/render/LineRenderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {
// A guide longer than this many dots is a mistake (a tiny spacing); drawing stops there.
constexpr int kMaxDots = 4096;
// Sharp corners would shoot the miter far out; past this the join is cut short.
constexpr float kMinMiterDot = 0.25f;

// Quarter turn: (1, 0) becomes (0, 1).
Vec2 perp(Vec2 v) {
    return {-v.y, v.x};
}
}  // namespace

// Points already set survive a resize, added ones start default-constructed, and a negative count
// empties the line.
void LineRenderer::setPositionCount(int count) {
    points_.resize(std::size_t(std::max(0, count)));
}

// Never grows the line: an index past the end is logged and dropped, so the count has to be set
// first.
void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer::SetPosition index out of range: " + std::to_string(index));
        return;
    }
    points_[std::size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[std::size_t(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    points_.assign(positions.begin(), positions.end());
}

// Drops z and does not check the index; callers stay within positionCount().
Vec2 LineRenderer::worldPoint(int index) const {
    Vec2 p = points_[std::size_t(index)].xy();
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::Render(const WorldView& view) {
    int n = positionCount();
    if (n < 2) return;
    worldScratch_.resize(std::size_t(n));
    distanceScratch_.resize(std::size_t(n));
    float total = 0;
    for (int i = 0; i < n; ++i) {
        worldScratch_[std::size_t(i)] = worldPoint(i);
        if (i > 0) total += Vec2::Distance(worldScratch_[std::size_t(i - 1)], worldScratch_[std::size_t(i)]);
        distanceScratch_[std::size_t(i)] = total;
    }
    // Points that all coincide have no direction, and the total is a divisor for t in both paths.
    if (total <= 1e-6f) return;
    if (textureMode == LineTextureMode::Dotted) {
        renderDots(view, total);
    } else {
        renderStrip(view, total);
    }
}

void LineRenderer::renderStrip(const WorldView& view, float totalLength) {
    int n = positionCount();
    stripVertices_.clear();
    stripIndices_.clear();
    for (int i = 0; i < n; ++i) {
        Vec2 p = worldScratch_[std::size_t(i)];
        // End points and repeated points lack a direction on one side, so they borrow the other
        // side's.
        Vec2 in = i > 0 ? (p - worldScratch_[std::size_t(i - 1)]).normalized() : Vec2{};
        Vec2 out = i + 1 < n ? (worldScratch_[std::size_t(i + 1)] - p).normalized() : Vec2{};
        if (in == Vec2{}) in = out;
        if (out == Vec2{}) out = in;
        Vec2 tangent = (in + out).normalized();
        // A line that doubles straight back makes in and out cancel; the outgoing direction then
        // stands in.
        if (tangent == Vec2{}) tangent = out;
        Vec2 normal = perp(tangent);
        float t = distanceScratch_[std::size_t(i)] / totalLength;
        // The dot product is the cosine of half the turn, so dividing by it keeps the strip's
        // width constant through a corner. A 90 degree turn gives 0.707 and a half-width 1.41
        // times as long; the floor of 0.25 limits the stretch to 4 times.
        float half = widthAt(t) * 0.5f / std::max(kMinMiterDot, Vec2::Dot(normal, perp(out)));
        SDL_Color c = Graphics::toSdl(colorGradient.evaluate(t));
        Vec2 a = view.toPixels(p + normal * half), b = view.toPixels(p - normal * half);
        stripVertices_.push_back({{a.x, a.y}, c, {0, 0}});
        stripVertices_.push_back({{b.x, b.y}, c, {0, 0}});
        if (i > 0) {
            // Each point adds two vertices, so point 1 has k = 2 and joins 0, 1, 3 and 0, 3, 2
            // into a quad.
            int k = 2 * i;
            stripIndices_.insert(stripIndices_.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
        }
    }
    Graphics::drawGeometry(nullptr, stripVertices_.data(), int(stripVertices_.size()), stripIndices_.data(),
                           int(stripIndices_.size()));
}

void LineRenderer::renderDots(const WorldView& view, float totalLength) {
    const Sprite* dot = dotSprite ? dotSprite : SpriteAtlas::Get("circle");
    // With zero spacing the fmod below would give NaN, and a negative one would step away from the
    // line's end.
    if (!dot || !dot->texture || dotSpacing <= 0) return;
    const SDL_Rect& r = dot->rect;
    const std::array<Vec2, 4> uv = {Vec2{float(r.x), float(r.y)}, Vec2{float(r.x + r.w), float(r.y)},
                                    Vec2{float(r.x + r.w), float(r.y + r.h)},
                                    Vec2{float(r.x), float(r.y + r.h)}};
    // Wraps the offset into one spacing so the pattern repeats seamlessly: with spacing 0.3, an
    // offset of 0.7 starts at 0.1 and -0.1 starts at 0.2.
    float start = std::fmod(dotOffset, dotSpacing);
    if (start < 0) start += dotSpacing;
    // Index of the current segment's end point. It only moves forward, because d grows and the
    // running lengths never shrink.
    int segment = 1;
    int n = positionCount();
    int dots = 0;
    for (float d = start; d <= totalLength && dots < kMaxDots; d += dotSpacing, ++dots) {
        while (segment < n - 1 && distanceScratch_[std::size_t(segment)] < d) ++segment;
        float d0 = distanceScratch_[std::size_t(segment - 1)], d1 = distanceScratch_[std::size_t(segment)];
        // With running lengths 0, 2, 5 and d = 3, the segment is 2 and u is 1/3. A segment of
        // almost no length uses its start point instead of dividing by zero.
        float u = d1 - d0 > 1e-6f ? (d - d0) / (d1 - d0) : 0.0f;
        Vec2 p = Vec2::Lerp(worldScratch_[std::size_t(segment - 1)], worldScratch_[std::size_t(segment)], u);
        float t = d / totalLength;
        Color c = colorGradient.evaluate(t);
        // Invisible dots are skipped but still count towards kMaxDots.
        if (c.a <= 0) continue;
        Vec2 px = view.toPixels(p);
        float half = widthAt(t) * 0.5f * view.pixelsPerUnit;
        // Straight to the batch: each dot has its own colour along the fade.
        Graphics::pushQuad(dot->texture,
                           {Vec2{px.x - half, px.y - half}, Vec2{px.x + half, px.y - half},
                            Vec2{px.x + half, px.y + half}, Vec2{px.x - half, px.y + half}},
                           uv, Graphics::toSdl(c));
    }
}

}  // namespace dv
