#pragma once

#include "game/frame/LocalizationItem.hpp"
#include "game/progression/CharacterClass.hpp"
#include "game/progression/CostType.hpp"

#include <string>
#include <string_view>
#include <vector>

// One character of the catalogue: its looks, rarity, base stats and names. Ownership and level are
// not here but in the player record, under keys formed from `id`.
struct BallSkinData {
    int id = 0;
    // Only the record's own flag; what counts is the stored "ball {id}" flag.
    bool isUnlock = false;
    // Atlas name of the character's picture (SpriteAtlas::Get(dragonImage)).
    std::string dragonImage;
    // Asset name of the character's model.
    std::string dragonName;
    // Atlas name of its ball.
    std::string ballName;
    CostType costType = CostType::Default;
    CharacterClass characterClass = CharacterClass::Rare;
    // The top upgrade level is Star x 4.
    int Star = 0;
    int cost = 0;
    int Damage = 1;
    int BallCount = 1;
    float Critical = 10;
    float CriticalDamage = 1.2f;
    // The player level from which it is offered.
    int OpenLevel = 1;
    std::vector<LocalizationItem> multiLangName;

    // The name in the given language: the first pair whose key equals the code exactly, else the
    // first pair's value, else empty.
    const std::string& LocalizedName(std::string_view countryCode) const;
    // The same, in the language the player record holds (GameData::CountryCode).
    std::string LocalizedName() const;
};
