#include "engine/anim/ProceduralAnimations.hpp"

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace dv {

ProceduralAnimations::ProceduralAnimations() {
    if (const AnimationLibrary* library = AnimationLibrary::current()) clips_ = library->clips();
}

void ProceduralAnimations::Add(AnimationClip clip) {
    if (clip.name.empty() || !clip.evaluate) {
        Log::Warning("ProceduralAnimations: a clip needs a name and an evaluate function; ignored");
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

void ProceduralAnimations::Remove(std::string_view name) {
    std::erase_if(clips_, [&](const AnimationClip& c) { return c.name == name; });
}

const AnimationClip* ProceduralAnimations::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace dv
