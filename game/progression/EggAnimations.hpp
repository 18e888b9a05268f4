#pragma once

namespace dv {
class ProceduralAnimations;
}

// The hatching overlay's egg states:
//   "Advent"  the egg drops in from above, lands with a squash and settles with a wobble (1.1 s)
//   "Open"    the egg rocks harder and harder, flashes as it cracks and bursts into light; holds
//             (0.8 s, the time the open sequence waits before it shows the character)
namespace EggAnimations {

inline constexpr float kAdventSeconds = 1.1f;
inline constexpr float kOpenSeconds = 0.8f;

// Adds both clips to an egg's animation set, replacing the generic ones of the same names.
void AddTo(dv::ProceduralAnimations& set);

}  // namespace EggAnimations
