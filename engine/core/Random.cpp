/*
 * Passes one process-wide generator to the shared draw functions, so each draw advances the same
 * sequence and changes what later callers get.
 */
#include "engine/core/Random.hpp"

#include "engine/core/EffectRandom.hpp"
#include "engine/core/RandomDraws.hpp"

namespace dv {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
    // A seeded run is repeatable in its looks too.
    EffectRandom::Seed(seed);
}

int Random::Range(int min, int max) {
    return random_draws::Range(Engine(), min, max);
}

float Random::Range(float min, float max) {
    return random_draws::Range(Engine(), min, max);
}

float Random::Value() {
    // The float literals matter: Range(0, 1) would pick the integer overload and return 0 every
    // time.
    return Range(0.0f, 1.0f);
}

Vec2 Random::InsideUnitCircle() {
    return random_draws::InsideUnitCircle(Engine());
}

Vec3 Random::InsideUnitSphere() {
    return random_draws::InsideUnitSphere(Engine());
}

}  // namespace dv
