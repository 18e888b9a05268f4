/*
 * Finds or makes the clip library held in an engine's registry and looks clips up in it by exact
 * name.
 */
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
    AddOrReplaceClip(clips_, std::move(clip), "AnimationLibrary");
}

// The pointer leads into the vector, so a later add can invalidate it or change the clip behind
// it.
const AnimationClip* AnimationLibrary::find(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace dv
