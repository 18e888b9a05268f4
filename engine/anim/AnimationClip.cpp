#include "engine/anim/AnimationClip.hpp"

#include <cmath>

namespace dv {

AnimationPose AnimationClip::Sample(float seconds) const {
    if (!evaluate) return {};
    if (duration <= 0) return evaluate(0);
    float t = seconds < 0 ? 0 : seconds;
    if (loop) {
        t = std::fmod(t, duration);
    } else if (t > duration) {
        t = duration;
    }
    return evaluate(t);
}

}  // namespace dv
