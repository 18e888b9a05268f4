#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"

#include <string_view>

namespace dv {

// Gives each animator state name its clip. An Animator uses the set on its own object; without one it
// plays the clips of the engine's AnimationLibrary.
class AnimationSet : public Component {
  public:
    // Null when the set has no clip of that name.
    virtual const AnimationClip* FindClip(std::string_view name) const = 0;

    // Length of one motion unit in the object's local units; 0 lets the animator choose (one world
    // unit, or 100 canvas units under a canvas). An object drawn twice as big sets 2 so its hop
    // is as big as it looks.
    float motionUnit = 0;
};

}  // namespace dv
