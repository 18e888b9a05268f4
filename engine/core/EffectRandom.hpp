#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <random>

namespace dv {

// Random numbers for what is only seen or heard: sparks, shakes, drifting numbers, sound variants.
// They come from a generator of their own, so that how many frames a run draws, or how many sounds
// it thins out, never moves the numbers the game itself draws from Random. Same ranges as Random.
class EffectRandom {
  public:
    // Random::Seed seeds this one too, from the same number.
    static void Seed(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();

  private:
    static std::mt19937_64& Engine();
};

}  // namespace dv
