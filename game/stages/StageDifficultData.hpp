#pragma once

#include <cstdint>

// One row of the stage table: what a stage asks of the player.
struct StageDifficultData {
    std::int32_t TurnAmount = 0;
    std::int32_t StartBlockHealth = 0;
};
