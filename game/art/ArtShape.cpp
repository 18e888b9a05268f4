/*
 * Shapes are built here as closures that return a signed distance, each paired with a rectangle
 * that limits where it needs to be sampled. Primitives work out their constants once and capture
 * them; combinators copy their operands' distance functions into a new closure, so a result stays
 * valid after the operands are gone. Calling a combined shape runs down through its operands, so
 * the cost per pixel grows with nesting. Bounds are kept slightly loose, because a rectangle that
 * is too tight would clip edges. The point-list helpers at the end produce outlines for the
 * polygon primitive.
 */
#include "game/art/ArtShape.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

using dv::Rect;
using dv::Vec2;

namespace {

// The extra pixel on each side leaves room for the soft rim outside the exact edge: centre (10,
// 10) with radii 4 gives x 5 and width 10, not 6 and 8.
Rect around(Vec2 centre, float rx, float ry) {
    return {centre.x - rx - 1, centre.y - ry - 1, 2 * rx + 2, 2 * ry + 2};
}

Rect unite(Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet would give a negative size, so width and height stop at zero and the
// result is empty.
Rect overlap(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned 90 degrees about
// the origin becomes (0, 1), which is below it.
Vec2 rotated(Vec2 p, Vec2 about, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 q = p - about;
    return {about.x + q.x * c - q.y * s, about.y + q.x * s + q.y * c};
}

}  // namespace

namespace art {

ArtShape Circle(Vec2 centre, float radius) {
    // Written in plain floats: these run for every pixel, also in unoptimised test builds.
    return {around(centre, radius, radius), [cx = centre.x, cy = centre.y, radius](Vec2 p) {
                float dx = p.x - cx, dy = p.y - cy;
                return std::sqrt(dx * dx + dy * dy) - radius;
            }};
}

ArtShape Ellipse(Vec2 centre, Vec2 radii) {
    // The floor keeps the reciprocals finite when a radius is zero.
    float rx = std::max(radii.x, 0.01f), ry = std::max(radii.y, 0.01f);
    float ix = 1 / rx, iy = 1 / ry;
    return {around(centre, rx, ry),
            [cx = centre.x, cy = centre.y, ix, iy, inner = -std::min(rx, ry)](Vec2 p) {
                // Close to the true distance near the edge, which is all the anti-aliasing needs.
                float qx = (p.x - cx) * ix, qy = (p.y - cy) * iy;
                float k0 = std::sqrt(qx * qx + qy * qy);
                float gx = qx * ix, gy = qy * iy;
                float k1 = std::sqrt(gx * gx + gy * gy);
                // At the exact centre both lengths are zero and the division would fail, so the
                // depth there is given directly as minus the smaller radius.
                if (k1 < 1e-9f) return inner;
                // With both radii 10 and a point 15 from the centre, k0 is 1.5 and k1 is 0.15,
                // which gives 1.5 * 0.5 / 0.15 = 5, the true distance.
                return k0 * (k0 - 1) / k1;
            }};
}

ArtShape RoundBox(Rect r, float radius) {
    // Limiting the radius to half the shorter side keeps hx and hy from going negative; an
    // oversized radius gives a pill shape.
    radius = std::max(0.0f, std::min(radius, std::min(r.width, r.height) * 0.5f));
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    float hx = r.width * 0.5f - radius, hy = r.height * 0.5f - radius;
    return {grown(r, 1), [cx, cy, hx, hy, radius](Vec2 p) {
                // The absolute values fold all four corners into one. For a 20 by 10 box with
                // radius 2, hx is 8 and hy is 3, so a point 12 to the right of the centre gets qx
                // 4 and qy -3, and the result is 4 - 2 = 2.
                float qx = std::fabs(p.x - cx) - hx;
                float qy = std::fabs(p.y - cy) - hy;
                float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
                float inside = qx > qy ? qx : qy;
                return std::sqrt(ox * ox + oy * oy) + (inside < 0 ? inside : 0) - radius;
            }};
}

ArtShape Polygon(std::vector<Vec2> points) {
    // Too few points give an empty rectangle and a huge distance, so nothing is drawn; it also
    // guards the read of points[0] below.
    if (points.size() < 3) return {{}, [](Vec2) { return 1e9f; }};
    // Each edge keeps what the distance needs, so a pixel costs one square root, not one per edge.
    struct Edge {
        float ax, ay, dx, dy, inverseLength2;
    };
    // Copies of the distance function share this one edge list, so combining polygons does not
    // duplicate their points.
    auto edges = std::make_shared<std::vector<Edge>>();
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    // j trails i and starts at the last point, so the first edge closes the outline and callers
    // need not repeat their first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[j], d = points[i] - points[j];
        float len2 = d.sqrLength();
        // Repeated points make an edge of no length; an inverse of 0 then pins h to 0 and the edge
        // acts as a single point.
        edges->push_back({a.x, a.y, d.x, d.y, len2 > 1e-12f ? 1 / len2 : 0});
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return {{minX - 1, minY - 1, maxX - minX + 2, maxY - minY + 2}, [edges](Vec2 p) {
                float best = 1e30f;
                bool inside = false;
                const Edge* e = edges->data();
                const Edge* end = e + edges->size();
                for (; e != end; ++e) {
                    float px = p.x - e->ax, py = p.y - e->ay;
                    float h = (px * e->dx + py * e->dy) * e->inverseLength2;
                    h = h < 0 ? 0 : (h > 1 ? 1 : h);
                    float ex = px - e->dx * h, ey = py - e->dy * h;
                    float d2 = ex * ex + ey * ey;
                    if (d2 < best) best = d2;
                    float by = e->ay + e->dy;
                    // Each edge crossed to the right of p flips the state, so an odd count means
                    // inside. The first test is false for level edges, which keeps the division by
                    // dy from being reached with zero.
                    if ((by > p.y) != (e->ay > p.y) && px < e->dx * py / e->dy) inside = !inside;
                }
                float d = std::sqrt(best);
                return inside ? -d : d;
            }};
}

// The wave runs from -1 to 1, so radius 20 with depth 5 puts the edge between 15 and 25. At
// turnDeg the rounded form has a peak and the pointed form a dip.
ArtShape Flower(Vec2 centre, float radius, int petals, float depth, float turnDeg, bool pointed) {
    float turn = turnDeg * dv::kDeg2Rad;
    return {
        around(centre, radius + depth, radius + depth), [=](Vec2 p) {
            float qx = p.x - centre.x, qy = p.y - centre.y;
            float angle = std::atan2(qy, qx) - turn;
            // Points: a triangle wave. Bumps: |cos|, round on top with a crease between them.
            float wave =
                pointed
                    ? 1 - 2 * std::fabs(std::fmod(std::fabs(angle * petals / (2 * dv::kPi)), 1.0f) - 0.5f) * 2
                    : 2 * std::fabs(std::cos(angle * petals * 0.5f)) - 1;
            // Scaled down where the outline is steep so the anti-aliasing stays about one pixel.
            float slope = depth * petals / std::max(radius, 1.0f);
            return (std::sqrt(qx * qx + qy * qy) - radius - depth * wave) / std::sqrt(1 + slope * slope);
        }};
}

// With radii.x 10 and taper 0.2 the half-width goes from 8 at the top to 12 at the bottom. Taper
// must stay below 1, since the width is a divisor and would reach zero at the top.
ArtShape Egg(Vec2 centre, Vec2 radii, float taper) {
    return {around(centre, radii.x * (1 + taper), radii.y), [=](Vec2 p) {
                // An ellipse whose width grows from the top to the bottom.
                float t = dv::math::Clamp((p.y - centre.y) / radii.y, -1.0f, 1.0f);
                float rx = radii.x * (1 + taper * t);
                Vec2 q{(p.x - centre.x) / rx, (p.y - centre.y) / radii.y};
                float k = q.length();
                return (k - 1) * std::min(rx, radii.y);
            }};
}

ArtShape Capsule(Vec2 a, Vec2 b, float ra, float rb) {
    Rect bounds = unite(around(a, ra, ra), around(b, rb, rb));
    float bx = b.x - a.x, by = b.y - a.y;
    float h = bx * bx + by * by;
    float d = ra - rb;
    float side2 = h - d * d;
    // This must come before the square root and 1 / h below. Radii 5 and 1 with centres 3 apart
    // give side2 = 9 - 16 = -7, which has no common tangent.
    if (h < 1e-6f || side2 <= 0) {
        // One circle inside the other: the larger is the shape.
        return ra >= rb ? Circle(a, ra) : Circle(b, rb);
    }
    float cx = std::sqrt(side2), cy = d, inverseH = 1 / h;
    return {bounds, [ax = a.x, ay = a.y, bx, by, h, ra, rb, cx, cy, inverseH](Vec2 point) {
                // The exact distance to a tapered stroke: two circles and their common tangents.
                float px = point.x - ax, py = point.y - ay;
                // qx is the distance from the axis and qy the position along it, both in units of
                // the axis length, so qy is 0 at a and 1 at b.
                float qx = std::fabs(px * by - py * bx) * inverseH;
                float qy = (px * bx + py * by) * inverseH;
                // k tells which part is nearest: below 0 the circle at a, above cx the circle at
                // b, in between the straight side. For equal radii 2 and an axis of 10, a point 6
                // off its middle gives 10 * 0.6 - 2 = 4.
                float k = cx * qy - cy * qx;
                float n = qx * qx + qy * qy;
                if (k < 0) return std::sqrt(h * n) - ra;
                // Rounding can push this squared distance just below zero near b, hence the clamp
                // before the root.
                if (k > cx) return std::sqrt(std::max(0.0f, h * (n + 1 - 2 * qy))) - rb;
                return cx * qx + cy * qy - ra;
            }};
}

ArtShape Arc(Vec2 centre, float radius, float fromDeg, float toDeg, float width) {
    float a0 = fromDeg * dv::kDeg2Rad, a1 = toDeg * dv::kDeg2Rad;
    if (a1 < a0) std::swap(a0, a1);
    float half = width * 0.5f;
    Vec2 e0 = centre + Vec2(std::cos(a0), std::sin(a0)) * radius;
    Vec2 e1 = centre + Vec2(std::cos(a1), std::sin(a1)) * radius;
    return {around(centre, radius + half, radius + half), [=](Vec2 p) {
                Vec2 q = p - centre;
                float angle = std::atan2(q.y, q.x);
                // Bring the angle into the arc's turn so spans across ±180° work.
                while (angle < a0) angle += 2 * dv::kPi;
                // For an arc from 170 to 190 degrees, a point at -175 has become 185 by now and
                // counts as inside the span.
                if (angle <= a1) return std::fabs(q.length() - radius) - half;
                // Outside the span the nearest part is one of the two ends, and subtracting half
                // the width there gives round caps.
                return std::min((p - e0).length(), (p - e1).length()) - half;
            }};
}

// Where the shapes overlap, the minimum understates the depth; the outline itself is exact.
ArtShape Union(const ArtShape& a, const ArtShape& b) {
    return {unite(a.bounds, b.bounds),
            [da = a.distance, db = b.distance](Vec2 p) { return std::min(da(p), db(p)); }};
}

// The seam bulges most where both distances are equal: k 8 subtracts 2, a quarter of k, which is
// why the bounds grow by that much. Distances k or more apart give a plain union.
ArtShape SmoothUnion(const ArtShape& a, const ArtShape& b, float k) {
    k = std::max(k, 0.001f);
    return {grown(unite(a.bounds, b.bounds), k * 0.25f), [da = a.distance, db = b.distance, k](Vec2 p) {
                float x = da(p), y = db(p);
                float h = std::max(k - std::fabs(x - y), 0.0f) / k;
                return std::min(x, y) - h * h * k * 0.25f;
            }};
}

ArtShape Intersect(const ArtShape& a, const ArtShape& b) {
    return {overlap(a.bounds, b.bounds),
            [da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), db(p)); }};
}

// Negating the cut's distance turns it inside out. Cutting cannot add area, so the bounds of a
// still hold.
ArtShape Subtract(const ArtShape& a, const ArtShape& cut) {
    return {a.bounds, [da = a.distance, dc = cut.distance](Vec2 p) { return std::max(da(p), -dc(p)); }};
}

// Shrinking leaves the bounds as they were, which is loose but still covers the shape.
ArtShape Grow(const ArtShape& a, float by) {
    return {grown(a.bounds, std::max(0.0f, by)), [d = a.distance, by](Vec2 p) { return d(p) - by; }};
}

ArtShape Band(const ArtShape& a, float width) {
    float half = width * 0.5f;
    return {grown(a.bounds, half), [d = a.distance, half](Vec2 p) { return std::fabs(d(p)) - half; }};
}

// The sample point moves the opposite way to the shape, so the original function can be asked
// unchanged.
ArtShape Translate(const ArtShape& a, Vec2 by) {
    Rect b = a.bounds;
    return {{b.x + by.x, b.y + by.y, b.width, b.height}, [d = a.distance, ox = by.x, oy = by.y](Vec2 p) {
                return d(Vec2{p.x - ox, p.y - oy});
            }};
}

ArtShape Rotate(const ArtShape& a, Vec2 about, float degrees) {
    float radians = degrees * dv::kDeg2Rad;
    // The bounds' corners turned, boxed again: loose but safe.
    Rect b = a.bounds;
    Vec2 corners[4] = {
        {b.x, b.y}, {b.x + b.width, b.y}, {b.x, b.y + b.height}, {b.x + b.width, b.y + b.height}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        Vec2 r = rotated(c, about, radians);
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x);
        y1 = std::max(y1, r.y);
    }
    return {
        {x0, y0, x1 - x0, y1 - y0},
        [d = a.distance, ax = about.x, ay = about.y, c = std::cos(radians), s = std::sin(radians)](Vec2 p) {
            float qx = p.x - ax, qy = p.y - ay;
            // The point is turned back by the same angle, so the sine signs are opposite to those
            // in rotated(). Turning keeps lengths, so the distance needs no correction.
            return d(Vec2{ax + qx * c + qy * s, ay - qx * s + qy * c});
        }};
}

// The old right edge becomes the new left edge: bounds from x 2 to 6 mirrored across 10 run from
// 14 to 18.
ArtShape MirrorX(const ArtShape& a, float axisX) {
    Rect b = a.bounds;
    return {{2 * axisX - (b.x + b.width), b.y, b.width, b.height}, [d = a.distance, axisX](Vec2 p) {
                return d({2 * axisX - p.x, p.y});
            }};
}

// Each sample evaluates the original shape twice, once per side.
ArtShape Symmetric(const ArtShape& a, float axisX) {
    return Union(a, MirrorX(a, axisX));
}

// Tips and notches alternate, starting with a tip at rotationDeg: five points give ten vertices,
// 36 degrees apart.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float angle = (rotationDeg + 180.0f * i / points) * dv::kDeg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return pts;
}

std::vector<Vec2> RegularPoints(Vec2 centre, float radius, int sides, float rotationDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        float angle = (rotationDeg + 360.0f * i / sides) * dv::kDeg2Rad;
        pts.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return pts;
}

void AppendCubic(std::vector<Vec2>& points, Vec2 a, Vec2 b, Vec2 c, Vec2 d, int segments) {
    // Skipping a start that equals the last point lets curves be chained without doubling the
    // joint.
    if (points.empty() || !(points.back() == a)) points.push_back(a);
    for (int i = 1; i <= segments; ++i) {
        float t = float(i) / segments, u = 1 - t;
        points.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
}

// The order is reversed so that the result can be appended to the original half: the outline runs
// along one side and back along the other without crossing itself.
std::vector<Vec2> MirroredX(const std::vector<Vec2>& points, float axisX) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (auto it = points.rbegin(); it != points.rend(); ++it) out.push_back({2 * axisX - it->x, it->y});
    return out;
}

}  // namespace art
