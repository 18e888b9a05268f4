/*
 * Samples a colour ramp whose colour and alpha tracks have separate key times. SetKeys sorts both
 * tracks, and evaluate searches each with bracket, then merges the results. The search relies on
 * that order, so keys written straight into the fields must already be sorted.
 */
#include "engine/render/Gradient.hpp"

#include <algorithm>

namespace dv {

namespace {

// Finds the pair of keys around t (keys sorted by time) and the blend between them.
template <class Key>
void bracket(const std::vector<Key>& keys, float t, std::size_t& lo, std::size_t& hi, float& u) {
    lo = hi = 0;
    u = 0;
    // Needs at least one key; evaluate skips empty tracks.
    if (t <= keys.front().time) return;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            lo = i - 1;
            hi = i;
            float span = keys[i].time - keys[i - 1].time;
            // Keys at 0 and 0.5 with t = 0.2 give u = 0.4; a near-zero span takes the later key
            // instead of dividing.
            u = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
            return;
        }
    }
    lo = hi = keys.size() - 1;
}

template <class Key>
void sortByTime(std::vector<Key>& keys) {
    // Stability matters: keys sharing a time form a hard step, the first ending one side and the
    // last starting the other.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Color Gradient::evaluate(float t) const {
    Color out = Color::White();
    std::size_t lo, hi;
    float u;
    if (!colorKeys.empty()) {
        bracket(colorKeys, t, lo, hi, u);
        Color c = Color::Lerp(colorKeys[lo].color, colorKeys[hi].color, u);
        out = {c.r, c.g, c.b, 1};
    }
    if (!alphaKeys.empty()) {
        bracket(alphaKeys, t, lo, hi, u);
        out.a = math::Lerp(alphaKeys[lo].alpha, alphaKeys[hi].alpha, u);
    }
    return out;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    sortByTime(colorKeys);
    sortByTime(alphaKeys);
}

Gradient Gradient::Constant(Color c) {
    Gradient g;
    // With a single key, bracket returns index 0 for every t.
    g.SetKeys({{c, 0}}, {{c.a, 0}});
    return g;
}

Gradient Gradient::Linear(Color from, Color to) {
    Gradient g;
    g.SetKeys({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
    return g;
}

}  // namespace dv
