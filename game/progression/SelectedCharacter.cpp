/*
 * Checks the saved selection against the catalogue size: with 5 characters a stored 7 or -2 is
 * overwritten with 0, while an empty catalogue leaves the record untouched.
 */
#include "game/progression/SelectedCharacter.hpp"

#include "engine/core/Log.hpp"
#include "game/frame/GameData.hpp"

#include <string>

int SelectedCharacterIndex(std::size_t count) {
    if (count == 0) return -1;
    const int select = GameData::SelectBallNum;
    if (select >= 0 && static_cast<std::size_t>(select) < count) return select;
    dv::Log::Warning("The selected character " + std::to_string(select) +
                     " is not in the catalogue; the first one plays and the record now selects it");
    GameData::SelectBallNum = 0;
    return 0;
}
