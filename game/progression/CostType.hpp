#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The currency a thing is bought with.
enum class CostType : std::int32_t {
    Default = 0,  // not for sale
    Coin = 1,
    Gem = 2,
    Ads = 3,  // unlocked by watching ads
};

std::string_view CostTypeName(CostType costType);
std::optional<CostType> CostTypeFromName(std::string_view name);
