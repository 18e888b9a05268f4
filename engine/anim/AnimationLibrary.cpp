#include "engine/anim/AnimationLibrary.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace dv {

AnimationLibrary& AnimationLibrary::of(Engine& engine) {
    return engine.registry().value<AnimationLibrary>();
}

const AnimationLibrary* AnimationLibrary::current() {
    return Engine::exists() ? Engine::get().registry().findValue<AnimationLibrary>() : nullptr;
}

void AnimationLibrary::add(AnimationClip clip) {
    if (clip.name.empty() || !clip.evaluate) {
        Log::Warning("AnimationLibrary: a clip needs a name and an evaluate function; ignored");
        return;
    }
    auto it = std::find_if(clips_.begin(), clips_.end(),
                           [&](const AnimationClip& c) { return c.name == clip.name; });
    if (it != clips_.end()) {
        *it = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
}

const AnimationClip* AnimationLibrary::find(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace dv
