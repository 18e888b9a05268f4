#pragma once

#include "game/home/ItemGetType.hpp"

namespace dv {
class Transform;
}

// Grants a reward through the shared overlay's fly-in, bursting from a UI element: stored at once,
// animated into the currency bar afterwards. Without the overlay (layouts built in tests) the amount
// is still stored.
namespace RewardFlyIn {

void Grant(ItemGetType item, int amount, const dv::Transform* from);

}  // namespace RewardFlyIn
