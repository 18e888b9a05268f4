#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <random>

namespace dv::random_draws {

// The draws behind Random and EffectRandom, over whichever generator the caller owns. Integer ranges
// exclude the upper end; float ranges include both.

inline int Range(std::mt19937_64& g, int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(g);
}

inline float Range(std::mt19937_64& g, float min, float max) {
    if (max <= min) return min;
    // Draw from 24 bits so that both ends are reachable exactly.
    std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
    float t = static_cast<float>(dist(g)) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

inline Vec2 InsideUnitCircle(std::mt19937_64& g) {
    for (;;) {
        Vec2 p{Range(g, -1.0f, 1.0f), Range(g, -1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

inline Vec3 InsideUnitSphere(std::mt19937_64& g) {
    for (;;) {
        Vec3 p{Range(g, -1.0f, 1.0f), Range(g, -1.0f, 1.0f), Range(g, -1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace dv::random_draws
