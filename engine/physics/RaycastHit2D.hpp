#pragma once

#include "engine/core/Math.hpp"

namespace dv {

class Collider2D;
class Rigidbody2D;
class Transform;

// The result of a cast. Empty (false) when nothing was hit; `collider` is valid until the hit object is
// destroyed, so keep a Ref when the hit must live past the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // from the origin, in world units
    float fraction = 0;  // distance / the cast's length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace dv
