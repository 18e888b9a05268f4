#pragma once

#include "engine/core/Math.hpp"

#include <functional>
#include <vector>

// A shape as a signed distance in pixels (negative inside) with the rectangle it can cover. The art
// is built from these: shapes combine with unions, cuts and offsets, and every fill, outline, shadow
// and glow reads the same distance, so edges stay anti-aliased however a shape was made.
struct ArtShape {
    dv::Rect bounds;
    std::function<float(dv::Vec2)> distance;

    float operator()(dv::Vec2 p) const { return distance(p); }
};

// Maps the design coordinates a painter is written in onto canvas pixels, so one painter serves a
// large sprite and a small icon alike.
struct ArtFrame {
    dv::Vec2 origin{};
    float scale = 1;

    dv::Vec2 operator()(float x, float y) const { return {origin.x + x * scale, origin.y + y * scale}; }
    dv::Vec2 operator()(dv::Vec2 p) const { return (*this)(p.x, p.y); }
    float operator()(float length) const { return length * scale; }
    dv::Rect operator()(dv::Rect r) const {
        return {origin.x + r.x * scale, origin.y + r.y * scale, r.width * scale, r.height * scale};
    }
};

namespace art {

ArtShape Circle(dv::Vec2 centre, float radius);
ArtShape Ellipse(dv::Vec2 centre, dv::Vec2 radii);
ArtShape RoundBox(dv::Rect rect, float radius);
// Any simple polygon (even-odd), points in order.
ArtShape Polygon(std::vector<dv::Vec2> points);
// A circle whose edge rises and falls `petals` times by `depth`: rounded bumps (clouds, fluff), or
// sharp points when `pointed` (starbursts). Cheaper than a union of many parts.
ArtShape Flower(dv::Vec2 centre, float radius, int petals, float depth, float turnDeg = 0,
                bool pointed = false);
// An egg: an ellipse that widens by `taper` towards the bottom.
ArtShape Egg(dv::Vec2 centre, dv::Vec2 radii, float taper);
// A stroke between two points with round ends of different radii (horns, tails, feathers, limbs).
ArtShape Capsule(dv::Vec2 a, dv::Vec2 b, float radiusA, float radiusB);
// A stroked circular arc; angles in degrees, clockwise on screen from +x (y points down).
ArtShape Arc(dv::Vec2 centre, float radius, float fromDeg, float toDeg, float width);

ArtShape Union(const ArtShape& a, const ArtShape& b);
// A union whose seam is rounded over about `k` pixels (blobby bodies).
ArtShape SmoothUnion(const ArtShape& a, const ArtShape& b, float k);
ArtShape Intersect(const ArtShape& a, const ArtShape& b);
ArtShape Subtract(const ArtShape& a, const ArtShape& cut);
// Grows (positive) or shrinks the shape by a distance; growing also rounds its corners.
ArtShape Grow(const ArtShape& a, float by);
// The band of the given width around the outline.
ArtShape Band(const ArtShape& a, float width);
ArtShape Translate(const ArtShape& a, dv::Vec2 by);
// Turns the shape about a point, clockwise on screen.
ArtShape Rotate(const ArtShape& a, dv::Vec2 about, float degrees);
// Mirrors the shape across the vertical line x = axisX.
ArtShape MirrorX(const ArtShape& a, float axisX);
// The shape and its mirror image across x = axisX.
ArtShape Symmetric(const ArtShape& a, float axisX);

// Point lists for polygons.
std::vector<dv::Vec2> StarPoints(dv::Vec2 centre, float outer, float inner, int points,
                                 float rotationDeg = -90);
std::vector<dv::Vec2> RegularPoints(dv::Vec2 centre, float radius, int sides, float rotationDeg = -90);
// A cubic Bézier curve from a to d, flattened into `segments` pieces (a is included, d is the last).
void AppendCubic(std::vector<dv::Vec2>& points, dv::Vec2 a, dv::Vec2 b, dv::Vec2 c, dv::Vec2 d, int segments);
std::vector<dv::Vec2> MirroredX(const std::vector<dv::Vec2>& points, float axisX);

}  // namespace art
