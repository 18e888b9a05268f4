#pragma once

#include "engine/anim/AnimationSet.hpp"

#include <string>
#include <vector>

namespace dv {

// The running engine's library clips (AnimationLibrary.hpp), plus or instead of the object's own ones:
// a template adds a clip for a state only it has, or replaces a library one by name.
class ProceduralAnimations : public AnimationSet {
  public:
    ProceduralAnimations();

    // Adds the clip, replacing one of the same name. A clip without a name or evaluate is refused.
    void Add(AnimationClip clip);
    void Remove(std::string_view name);
    const AnimationClip* FindClip(std::string_view name) const override;
    const std::vector<AnimationClip>& clips() const { return clips_; }

  private:
    std::vector<AnimationClip> clips_;
};

}  // namespace dv
