#include "engine/core/EffectRandom.hpp"

#include "engine/core/RandomDraws.hpp"

namespace dv {

namespace {
// Keeps the effects' sequence apart from the game's when both are seeded with the same number.
constexpr std::uint64_t kStreamSalt = 0x9e3779b97f4a7c15ull;
}  // namespace

std::mt19937_64& EffectRandom::Engine() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void EffectRandom::Seed(std::uint64_t seed) {
    Engine().seed(seed ^ kStreamSalt);
}

int EffectRandom::Range(int min, int max) {
    return random_draws::Range(Engine(), min, max);
}

float EffectRandom::Range(float min, float max) {
    return random_draws::Range(Engine(), min, max);
}

float EffectRandom::Value() {
    return Range(0.0f, 1.0f);
}

Vec2 EffectRandom::InsideUnitCircle() {
    return random_draws::InsideUnitCircle(Engine());
}

Vec3 EffectRandom::InsideUnitSphere() {
    return random_draws::InsideUnitSphere(Engine());
}

}  // namespace dv
