#pragma once

#include <box2d/b2_math.h>

class b2Shape;

namespace dv {

// Exact geometry of a moving circle against one Box2D shape (a circle or a convex polygon, its skin
// radius included), in world units. Closed forms rather than Box2D's iterative shape cast: a ball
// hitting a block many thousand times a minute must never slip through on a miss of the iteration.

// Where a circle moving along a straight line first touches a shape.
struct CircleCastHit {
    float fraction = 1;   // of the translation, in [0, 1]
    b2Vec2 normal{0, 0};  // out of the shape, towards the circle's centre
};

// How far a resting circle is from a shape.
struct CircleSeparation {
    float separation = 0;  // surface to surface; negative while they overlap
    b2Vec2 normal{0, 0};   // out of the shape, towards the circle's centre
};

// Casts the circle (`center`, `radius`) along `translation` against `shape` placed by `xf`. True when
// it touches the shape within the translation while moving towards it. A circle that starts touching
// (within kTouchSlop) and moves in hits at fraction 0; one that starts deeper inside, or moves away,
// does not hit: resolve overlaps with SeparateCircle first.
bool CastCircle(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius, b2Vec2 translation,
                CircleCastHit& hit);

CircleSeparation SeparateCircle(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius);

// Distance within which a circle counts as touching: a bounce places it exactly on the surface, and
// rounding may leave it a hair inside.
inline constexpr float kTouchSlop = 0.001f;

}  // namespace dv
