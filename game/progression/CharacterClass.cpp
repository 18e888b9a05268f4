/*
 * Converts rarities to and from their names through one table, whose order must match the
 * enumerator values because each value serves as the index.
 */
#include "game/progression/CharacterClass.hpp"

#include <array>

namespace {
constexpr std::array<std::string_view, kCharacterClassCount> kNames = {
    "basic", "Normal", "Rare", "Epic", "Legendary", "Infinity", "God"};
}  // namespace

std::string_view CharacterClassName(CharacterClass characterClass) {
    // A negative value turns into a huge unsigned index and so fails the bound check too.
    auto index = static_cast<std::size_t>(characterClass);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<CharacterClass> CharacterClassFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<CharacterClass>(i);
    }
    return std::nullopt;
}
