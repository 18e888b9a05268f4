/*
 * Converts between cost types and their names through one table indexed by the enum's value.
 */
#include "game/progression/CostType.hpp"

#include <array>

namespace {
constexpr std::array<std::string_view, 4> kNames = {"Default", "Coin", "Gem", "Ads"};
}  // namespace

std::string_view CostTypeName(CostType costType) {
    auto index = static_cast<std::size_t>(costType);
    // A negative value wraps to a huge index, so one bound catches both ends.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<CostType> CostTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<CostType>(i);
    }
    return std::nullopt;
}
