/*
 * Turns a play time into a clip's pose and puts clips into a list by name.
 */
#include "engine/anim/AnimationClip.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

AnimationPose AnimationClip::Sample(float seconds) const {
    if (!evaluate) return {};
    if (duration <= 0) return evaluate(0);
    float t = seconds < 0 ? 0 : seconds;
    // The duration is above 0 here, so fmod has a valid divisor. With 2 seconds, time 5 samples 1
    // when looping and 2 otherwise.
    if (loop) {
        t = std::fmod(t, duration);
    } else if (t > duration) {
        t = duration;
    }
    return evaluate(t);
}

bool AddOrReplaceClip(std::vector<AnimationClip>& clips, AnimationClip clip, std::string_view owner) {
    if (clip.name.empty() || !clip.evaluate) {
        Log::Warning(std::string(owner) + ": a clip needs a name and an evaluate function; ignored");
        return false;
    }
    auto it =
        std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
    // Replacing in place keeps the clip's position in the list.
    if (it != clips.end()) {
        *it = std::move(clip);
    } else {
        clips.push_back(std::move(clip));
    }
    return true;
}

}  // namespace dv
