#pragma once

#include "engine/anim/AnimationClip.hpp"

#include <span>
#include <string_view>

namespace dv {

// The procedural clips every animated object has without authoring:
//   "Idle"    gentle bob, loops
//   "Hit"     quick squash and white flash
//   "Die"     flash, then shrinks, falls and fades out; holds
//   "Attack"  wind-up, lunge down at the field and back
//   "Fire"    recoil of a shot
//   "Roar"    swell and shake
//   "Vitory"  two hops (spelled as the game's trigger is)
//   "Lose"    slumps and greys; holds
//   "Revive"  pops back in from small, flashing
//   "Advent"  drops in from above with a bounce
//   "Open"    squeezes, then bursts bigger and fades; holds (eggs, chests)
//   "Upgrade" a full turn with a swell and a warm glow
// Every clip that does not hold starts and ends on the rest pose.
std::span<const AnimationClip> BuiltinAnimations();
// Null for a name that is not built in.
const AnimationClip* FindBuiltinAnimation(std::string_view name);

}  // namespace dv
