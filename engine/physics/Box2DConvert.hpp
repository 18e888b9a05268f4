#pragma once

#include "engine/core/Math.hpp"

#include <box2d/b2_math.h>

namespace dv {

// World units are Box2D metres, one to one.
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace dv
