#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <random>

namespace dv {

// Random numbers for the game. Integer ranges exclude the upper end; float ranges include both.
// One process-wide generator, seeded from the OS unless `Seed` (tests, --seed) fixed it.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    // [min, max); answers min when max <= min.
    static int Range(int min, int max);
    // [min, max], both ends included.
    static float Range(float min, float max);
    // [0, 1].
    static float Value();
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();

    static std::mt19937_64& Engine();
};

}  // namespace dv
