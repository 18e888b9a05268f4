#pragma once

#include "engine/anim/AnimationClip.hpp"

#include <string_view>
#include <vector>

namespace dv {

class Engine;

// The clips an Animator plays when its object has no animation set of its own, and the ones every
// ProceduralAnimations starts from. The engine brings none: the game registers its own at start-up.
// Each engine has its own library, so a fresh engine (a test's) starts empty.
class AnimationLibrary {
  public:
    // The engine's library, made on first use.
    static AnimationLibrary& of(Engine& engine);
    // The running engine's, or null when no engine is running.
    static const AnimationLibrary* current();

    // Adds the clip, replacing one of the same name. A clip without a name or evaluate is refused.
    void add(AnimationClip clip);
    // Null for a name that was not registered.
    const AnimationClip* find(std::string_view name) const;
    const std::vector<AnimationClip>& clips() const { return clips_; }

  private:
    std::vector<AnimationClip> clips_;
};

}  // namespace dv
