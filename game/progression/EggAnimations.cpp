#include "game/progression/EggAnimations.hpp"

#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace EggAnimations {

namespace {

constexpr float kPi = 3.14159265f;

// 0..1 across [from, to] of a clip's progress.
float Span(float p, float from, float to) {
    return std::clamp((p - from) / (to - from), 0.0f, 1.0f);
}

dv::AnimationPose Advent(float seconds) {
    const float p = seconds / kAdventSeconds;
    dv::AnimationPose pose;
    // Falls over the first half and bounces to rest.
    const float fall = Span(p, 0, 0.55f);
    pose.offset.y = 6 * (1 - dv::Evaluate(dv::Ease::OutBounce, fall));
    pose.tint.a = Span(p, 0, 0.1f);
    // Squashes where it lands, then rocks side to side less and less.
    const float land = Span(p, 0.55f, 0.7f);
    const float squash = std::sin(kPi * land);
    pose.scale = {1 + 0.12f * squash, 1 - 0.12f * squash};
    const float settle = Span(p, 0.7f, 1);
    pose.rotation = 9 * std::sin(3 * 2 * kPi * settle) * (1 - settle);
    return pose;
}

dv::AnimationPose Open(float seconds) {
    const float p = seconds / kOpenSeconds;
    dv::AnimationPose pose;
    if (p < 0.6f) {
        // Rocks faster and wider, glowing warmer as the shell gives.
        const float u = Span(p, 0, 0.6f);
        pose.rotation = 14 * u * std::sin(2 * kPi * (2 + 6 * u) * u);
        pose.scale = {1 + 0.05f * u, 1 - 0.05f * u};
        pose.flash = 0.35f * u;
        pose.flashColor = dv::Color(1, 0.95f, 0.7f, 1);
    } else {
        // The burst: swells, whites out and fades.
        const float u = Span(p, 0.6f, 1);
        const float s = 1 + 0.9f * dv::Evaluate(dv::Ease::OutCubic, u);
        pose.scale = {s, s};
        pose.flash = 1 - 0.3f * u;
        pose.flashColor = dv::Color(1, 1, 0.9f, 1);
        pose.tint.a = 1 - u;
    }
    return pose;
}

}  // namespace

void AddTo(dv::ProceduralAnimations& set) {
    set.Add({"Advent", kAdventSeconds, false, false, Advent});
    set.Add({"Open", kOpenSeconds, false, true, Open});
}

}  // namespace EggAnimations
