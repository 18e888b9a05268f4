/*
 * Keeps an object's own copy of the current library's clips, taken at construction, so later edits
 * here leave the library alone; with no current library it starts empty.
 */
#include "engine/anim/ProceduralAnimations.hpp"

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace dv {

ProceduralAnimations::ProceduralAnimations() {
    if (const AnimationLibrary* library = AnimationLibrary::current()) clips_ = library->clips();
}

void ProceduralAnimations::Add(AnimationClip clip) {
    AddOrReplaceClip(clips_, std::move(clip), "ProceduralAnimations");
}

void ProceduralAnimations::Remove(std::string_view name) {
    std::erase_if(clips_, [&](const AnimationClip& c) { return c.name == name; });
}

// The pointer leads into the vector, so do not hold it across Add or Remove.
const AnimationClip* ProceduralAnimations::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace dv
