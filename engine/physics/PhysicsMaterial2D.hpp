#pragma once

namespace dv {

// Surface response of a collider. Box2D mixes two surfaces' values per contact: friction by the
// geometric mean (either side can make it slippery), bounciness by the larger one (a bouncy ball
// bounces off anything).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;

    constexpr bool operator==(const PhysicsMaterial2D&) const = default;

    // Perfectly elastic and slippery: what every ball wears.
    static constexpr PhysicsMaterial2D Bouncy() { return {0.0f, 1.0f}; }
};

}  // namespace dv
