#pragma once

#include "engine/core/Math.hpp"

#include <vector>

namespace dv {

struct GradientColorKey {
    Color color;  // alpha ignored: alpha comes from the alpha keys
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Colour along 0..1 from colour keys and alpha keys, blended linearly between keys and held past the
// first and last. No colour keys reads white; no alpha keys reads opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color evaluate(float t) const;
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    static Gradient Constant(Color c);
    // From one colour (with its alpha) to another.
    static Gradient Linear(Color from, Color to);
};

}  // namespace dv
