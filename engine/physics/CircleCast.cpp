/*
 * Finds in closed form where a circle moving along a straight line meets a Box2D circle or
 * polygon, and how far a resting circle is from one. Both entry points carry the circle into the
 * shape's local frame, treat its centre as a point against the shape grown by both radii, and
 * rotate the resulting normal back to world space. In a cast one hit record passes through the
 * pieces of the shape, its fraction being the limit that the next piece must not exceed.
 */
#include "engine/physics/CircleCast.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace dv {

namespace {

// Entry of the centre's path c + t d, t in [0, 1], into the disc of `reach` around `point`. Local frame.
bool CastAgainstDisc(b2Vec2 point, float reach, b2Vec2 c, b2Vec2 d, CircleCastHit& hit) {
    b2Vec2 m = c - point;
    float b = b2Dot(m, d);
    // A zero translation gives b = 0 and leaves here too, before the division by a.
    if (b >= 0) return false;  // closest approach is behind the start: moving away
    float a = b2Dot(d, d);
    float k = b2Dot(m, m) - reach * reach;
    float t = 0;
    if (k > 0) {
        float disc = b * b - a * k;
        if (disc < 0) return false;
        // The smaller root is the entry. Point at the origin, reach 1, c = (-3, 0), d = (4, 0): b
        // = -12, a = 16, k = 8, disc = 16, so t = (12 - 4) / 16 = 0.5 and the centre is then at x
        // = -1.
        t = (-b - std::sqrt(disc)) / a;
        if (t > hit.fraction) return false;
    } else if (k < -2 * reach * kTouchSlop) {
        // At a small depth p, k is about -2 * reach * p, so this tests p > kTouchSlop without a
        // square root.
        return false;  // well inside: an overlap, not a hit
    }
    b2Vec2 at = m + t * d;
    float length = at.Length();
    if (length <= 0) return false;
    hit.fraction = t;
    hit.normal = (1.0f / length) * at;
    return true;
}

bool CastAgainstPolygon(const b2PolygonShape& polygon, float reach, b2Vec2 c, b2Vec2 d, CircleCastHit& hit) {
    bool found = false;
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2& n = polygon.m_normals[i];
        const b2Vec2& v1 = polygon.m_vertices[i];
        const b2Vec2& v2 = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
        float approach = b2Dot(n, d);
        if (approach < 0) {
            // The face pushed out by `reach`: entered where the centre crosses that line beside the face.
            float s = b2Dot(n, c - v1);
            if (s >= reach - kTouchSlop) {
                float t = s > reach ? (reach - s) / approach : 0.0f;
                if (t <= hit.fraction) {
                    b2Vec2 edge = v2 - v1;
                    float along = b2Dot(c + t * d - v1, edge);
                    // The face counts only where the centre meets it between its ends; past them
                    // the corner discs decide. `edge` is not normalised, hence the squared length
                    // as the upper limit.
                    if (along >= 0 && along <= b2Dot(edge, edge)) {
                        hit.fraction = t;
                        hit.normal = n;
                        found = true;
                    }
                }
            }
        }
        // The rounded corner; the earliest of all the pieces is where the swept circle meets the shape.
        found |= CastAgainstDisc(v1, reach, c, d, hit);
    }
    return found;
}

}  // namespace

bool CastCircle(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius, b2Vec2 translation,
                CircleCastHit& hit) {
    b2Vec2 c = b2MulT(xf, center);
    b2Vec2 d = b2MulT(xf.q, translation);
    // Starting at fraction 1 limits the hit to the translation, and the caller's `hit` stays
    // untouched on a miss.
    CircleCastHit local;
    local.fraction = 1;
    bool found = false;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        found = CastAgainstDisc(circle.m_p, radius + circle.m_radius, c, d, local);
    } else if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        found = CastAgainstPolygon(polygon, radius + polygon.m_radius, c, d, local);
    }
    if (!found) return false;
    hit.fraction = local.fraction;
    hit.normal = b2Mul(xf.q, local.normal);
    return true;
}

CircleSeparation SeparateCircle(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius) {
    b2Vec2 c = b2MulT(xf, center);
    CircleSeparation out;
    out.separation = 1e30f;
    b2Vec2 normal(0, 1);
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        b2Vec2 m = c - circle.m_p;
        float length = m.Length();
        // Coincident centres have no direction between them, so the shape's local up stays as the
        // normal.
        if (length > 0) normal = (1.0f / length) * m;
        out.separation = length - radius - circle.m_radius;
    } else if (shape.GetType() == b2Shape::e_polygon) {
        // The face of largest separation, then its end corners: the same reading as Box2D's own
        // circle-polygon manifold.
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        int face = 0;
        float best = -1e30f;
        for (int i = 0; i < polygon.m_count; ++i) {
            float s = b2Dot(polygon.m_normals[i], c - polygon.m_vertices[i]);
            if (s > best) {
                best = s;
                face = i;
            }
        }
        float reach = radius + polygon.m_radius;
        const b2Vec2& v1 = polygon.m_vertices[face];
        const b2Vec2& v2 = polygon.m_vertices[face + 1 < polygon.m_count ? face + 1 : 0];
        normal = polygon.m_normals[face];
        float distance = best;
        // Outside, the nearest point may be a corner; inside, the face with the least negative
        // separation already gives the shortest way out.
        if (best > 0) {
            b2Vec2 corner(0, 0);
            bool atCorner = false;
            if (b2Dot(c - v1, v2 - v1) <= 0) {
                corner = v1;
                atCorner = true;
            } else if (b2Dot(c - v2, v1 - v2) <= 0) {
                corner = v2;
                atCorner = true;
            }
            if (atCorner) {
                // With c at (-3, 4) from the corner of a top face, the distance is 5 and the
                // normal (-0.6, 0.8); the face line alone would give 4.
                b2Vec2 m = c - corner;
                distance = m.Length();
                if (distance > 0) normal = (1.0f / distance) * m;
            }
        }
        out.separation = distance - reach;
    }
    out.normal = b2Mul(xf.q, normal);
    return out;
}

}  // namespace dv
