/*
 * Stores a box as its centre and half size and derives corners and overlap tests from them.
 */
#pragma once

#include "engine/core/Math.hpp"

namespace dv {

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 center;
    Vec2 extents;  // half the size

    constexpr Vec2 size() const { return extents * 2.0f; }
    constexpr Vec2 min() const { return center - extents; }
    constexpr Vec2 max() const { return center + extents; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    // Edges count as inside, so boxes that merely touch intersect.
    constexpr bool Intersects(const Bounds2D& o) const {
        return center.x - extents.x <= o.center.x + o.extents.x &&
               o.center.x - o.extents.x <= center.x + extents.x &&
               center.y - extents.y <= o.center.y + o.extents.y &&
               o.center.y - o.extents.y <= center.y + extents.y;
    }
    // Corners (1, 2) and (5, 4) give centre (3, 3) and extents (2, 1). Swapped corners would give
    // negative extents, which contain no point.
    static constexpr Bounds2D FromMinMax(Vec2 lo, Vec2 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

}  // namespace dv
