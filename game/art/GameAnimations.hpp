#pragma once

namespace dv {
class Engine;
}

// The game's procedural clips, which every Animator of the game plays without authoring:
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
// Every clip that does not hold starts and ends on the rest pose. Registered in the engine's animation
// library at start-up, before any scene is built.
void RegisterGameAnimations(dv::Engine& engine);
