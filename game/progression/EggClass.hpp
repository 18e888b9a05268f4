#pragma once

#include <cstdint>
#include <string_view>

// The kind of egg. It indexes the hatching overlay's egg objects and the egg shop's prices, so the
// values are fixed. `Legendry` is the egg; `Legendary` is the character rarity.
enum class EggClass : std::int32_t {
    Normal = 0,
    Rare = 1,
    Epic = 2,
    Legendry = 3,
};

inline constexpr int kEggClassCount = 4;

// "Normal", "Rare", "Epic", "Legendry": the names the egg sprites are keyed by.
constexpr std::string_view EggClassName(EggClass eggClass) {
    switch (eggClass) {
        case EggClass::Normal:
            return "Normal";
        case EggClass::Rare:
            return "Rare";
        case EggClass::Epic:
            return "Epic";
        case EggClass::Legendry:
            return "Legendry";
    }
    return "Normal";
}
