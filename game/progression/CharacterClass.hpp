#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A character's rarity. It also indexes the per-rarity tables of hatching and the roster, so the
// values are fixed.
enum class CharacterClass : std::int32_t {
    basic = 0,
    Normal = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Infinity = 5,
    God = 6,
};

inline constexpr int kCharacterClassCount = 7;

// The enumerator's own name ("basic", "Legendary"), as the data files and messages write it.
std::string_view CharacterClassName(CharacterClass characterClass);
std::optional<CharacterClass> CharacterClassFromName(std::string_view name);
