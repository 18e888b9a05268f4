/*
 * Builds the game's procedural animation clips and adds them to the engine's animation library. A
 * clip is a shape function that turns progress from 0 to 1 into a pose, and Make wraps it so that
 * it can be evaluated in seconds. The shapes keep no state, so a pose depends on the time alone
 * and can be asked for in any order.
 */
#include "game/art/GameAnimations.hpp"

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <vector>

namespace {

using namespace dv;

// Progress 0..1 of `seconds` through a clip of `duration`.
float Progress(float seconds, float duration) {
    // A clip without a duration counts as finished, which also avoids dividing by zero.
    return duration > 0 ? math::Clamp01(seconds / duration) : 1;
}
// Progress through the part [from, to] of a clip's progress.
float Span(float p, float from, float to) {
    // Needs to and from to differ. Outside the part the result stays at 0 or 1: Span(0.3, 0.2, 1)
    // is 0.125, Span(0.1, 0.2, 1) is 0.
    return math::Clamp01((p - from) / (to - from));
}
// Rises from 0 to 1 at the middle and returns to 0, so motion scaled by it ends where it began.
float Hump(float p) {
    return std::sin(kPi * p);
}

AnimationClip Make(std::string name, float duration, bool loop, bool holds, AnimationPose (*shape)(float p)) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.duration = duration;
    clip.loop = loop;
    clip.holdsLastPose = holds;
    // Progress clamps and does not wrap, so a looping clip repeats only if the seconds passed in
    // are already wrapped to its duration.
    clip.evaluate = [shape, duration](float seconds) { return shape(Progress(seconds, duration)); };
    return clip;
}

AnimationPose Idle(float p) {
    AnimationPose pose;
    // One full sine period starts and ends at 0, so the loop has no jump.
    float s = std::sin(2 * kPi * p);
    pose.offset.y = 0.04f * s;
    pose.scale = {1 - 0.01f * s, 1 + 0.015f * s};
    return pose;
}

AnimationPose Hit(float p) {
    AnimationPose pose;
    float q = Hump(p);
    pose.scale = {1 + 0.18f * q, 1 - 0.18f * q};
    // Three side-to-side swings that shrink to nothing by the end.
    pose.offset.x = 0.05f * std::sin(6 * kPi * p) * (1 - p);
    pose.flash = 0.85f * (1 - Span(p, 0, 0.4f));
    return pose;
}

AnimationPose Die(float p) {
    AnimationPose pose;
    // The squared progress makes the fall start slowly: halfway, k is 0.25, so the scale is 0.9
    // and the turn 6.25 degrees.
    float k = Evaluate(Ease::InQuad, p);
    pose.flash = 1 - Span(p, 0, 0.25f);
    pose.scale = {1 - 0.4f * k, 1 - 0.4f * k};
    pose.offset.y = -0.6f * k;
    pose.rotation = 25 * k;
    pose.tint.a = 1 - Evaluate(Ease::InQuad, Span(p, 0.2f, 1));
    return pose;
}

AnimationPose Attack(float p) {
    // Each phase starts from the value the one before ends on (offset 0.12, then -0.45 with scale
    // 1.12), so changing a constant keeps the motion joined.
    constexpr float kWindUp = 0.12f, kLunge = -0.45f, kSwell = 0.12f;
    AnimationPose pose;
    if (p < 0.25f) {
        pose.offset.y = kWindUp * Evaluate(Ease::OutQuad, Span(p, 0, 0.25f));
    } else if (p < 0.45f) {
        float k = Evaluate(Ease::OutQuad, Span(p, 0.25f, 0.45f));
        pose.offset.y = math::Lerp(kWindUp, kLunge, k);
        pose.scale = {1 + kSwell * k, 1 + kSwell * k};
    } else {
        float k = Evaluate(Ease::InOutQuad, Span(p, 0.45f, 1));
        pose.offset.y = math::Lerp(kLunge, 0, k);
        pose.scale = {math::Lerp(1 + kSwell, 1, k), math::Lerp(1 + kSwell, 1, k)};
    }
    return pose;
}

AnimationPose Fire(float p) {
    AnimationPose pose;
    // Recoils in the first fifth, 0.05 s of the 0.25 s clip, and eases back over the rest.
    float r = p < 0.2f ? Evaluate(Ease::OutQuad, Span(p, 0, 0.2f))
                       : 1 - Evaluate(Ease::InOutQuad, Span(p, 0.2f, 1));
    pose.offset.y = -0.12f * r;
    pose.scale = {1 + 0.08f * r, 1 - 0.1f * r};
    return pose;
}

AnimationPose Roar(float p) {
    AnimationPose pose;
    float q = Hump(p);
    pose.scale = {1 + 0.15f * q, 1 + 0.15f * q};
    pose.offset.x = 0.04f * std::sin(10 * kPi * p) * q;
    return pose;
}

AnimationPose Vitory(float p) {
    AnimationPose pose;
    bool first = p < 0.5f;
    // Both halves are stretched to 0..1, so p 0.75 is the peak of the second hop. Both humps are 0
    // at p 0.5, where the hops meet.
    float q = Hump(first ? p * 2 : p * 2 - 1);
    pose.offset.y = (first ? 0.45f : 0.3f) * q;
    pose.scale = {1 - 0.06f * q, 1 + 0.08f * q};  // stretched in the air
    return pose;
}

AnimationPose Lose(float p) {
    AnimationPose pose;
    float k = Evaluate(Ease::OutCubic, p);
    pose.offset.y = -0.15f * k;
    pose.scale = {1 + 0.06f * k, 1 - 0.15f * k};
    pose.rotation = -8 * k;
    pose.tint = Color::Lerp(Color::White(), Color(0.55f, 0.55f, 0.6f, 1), k);
    return pose;
}

AnimationPose Revive(float p) {
    AnimationPose pose;
    // OutBack overshoots 1 before settling, so the figure briefly grows past full size.
    float s = 0.3f + 0.7f * Evaluate(Ease::OutBack, p);
    pose.scale = {s, s};
    pose.flash = 1 - p;
    return pose;
}

AnimationPose Advent(float p) {
    AnimationPose pose;
    pose.offset.y = 3 * (1 - Evaluate(Ease::OutBounce, p));
    // Fades in over the first 0.15 of the clip, while still high up.
    pose.tint.a = Span(p, 0, 0.15f);
    return pose;
}

AnimationPose Open(float p) {
    AnimationPose pose;
    if (p < 0.35f) {
        // The squeeze and the wobble are back at rest when u reaches 1, so the burst can begin
        // from scale 1.
        float u = Span(p, 0, 0.35f);
        float q = Hump(u);
        pose.scale = {1 + 0.12f * q, 1 - 0.12f * q};
        pose.rotation = 6 * std::sin(4 * kPi * u);
    } else {
        float u = Span(p, 0.35f, 1);
        float s = 1 + 0.7f * Evaluate(Ease::OutCubic, u);
        pose.scale = {s, s};
        pose.flash = 0.8f * (1 - u);
        pose.tint.a = 1 - u;
    }
    return pose;
}

AnimationPose Upgrade(float p) {
    AnimationPose pose;
    // A whole turn ends where it began; the wrap keeps the last frame exactly on the rest angle.
    pose.rotation = std::fmod(360 * Evaluate(Ease::InOutCubic, p), 360.0f);
    float q = Hump(p);
    pose.scale = {1 + 0.15f * q, 1 + 0.15f * q};
    pose.flash = 0.6f * q;
    pose.flashColor = Color(1, 0.95f, 0.6f, 1);
    return pose;
}

const std::vector<AnimationClip>& Clips() {
    // The arguments after the name are duration in seconds, loop and holds. The list is built
    // once, on first use.
    static const std::vector<AnimationClip> clips = {
        Make("Idle", 2.0f, true, false, Idle),      Make("Hit", 0.3f, false, false, Hit),
        Make("Die", 0.8f, false, true, Die),        Make("Attack", 0.5f, false, false, Attack),
        Make("Fire", 0.25f, false, false, Fire),    Make("Roar", 0.6f, false, false, Roar),
        Make("Vitory", 1.0f, false, false, Vitory), Make("Lose", 1.0f, false, true, Lose),
        Make("Revive", 0.6f, false, false, Revive), Make("Advent", 0.9f, false, false, Advent),
        Make("Open", 0.6f, false, true, Open),      Make("Upgrade", 0.8f, false, false, Upgrade),
    };
    return clips;
}

}  // namespace

void RegisterGameAnimations(dv::Engine& engine) {
    dv::AnimationLibrary& library = dv::AnimationLibrary::of(engine);
    for (const dv::AnimationClip& clip : Clips()) library.add(clip);
}
