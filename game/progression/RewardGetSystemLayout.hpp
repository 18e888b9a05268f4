#pragma once

class RewardGetSystem;

namespace dv {
class Scene;
}

// The reward window in the game's look, on a canvas of its own above the currency bar: a dimmed
// screen, a card with the coin, gem and book amounts (each hidden until offered), the take button and
// the ad button that doubles the amounts. It comes back closed. Every scene that pays level-ups or
// daily gifts places one.
RewardGetSystem* PlaceRewardGetSystem(dv::Scene& scene);

// Above the currency bar (so the window's amounts are never hidden under it), below the exit popup.
inline constexpr int kRewardWindowSortingOrder = 120;
