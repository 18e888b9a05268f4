#pragma once

#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterClass.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A weighted table from rarity to chance, walked in its own order by the egg draw.
using ClassProbabilities = std::vector<std::pair<CharacterClass, float>>;

// The character catalogue: every character in authored order. The player record's SelectBallNum
// indexes this list by position, while the record keys use each entry's `id`; the shipped catalogue
// keeps the two equal.
//
// The game's catalogue is authored in assets/data/characters.json and loaded once at start-up
// (LoadAsset). A missing or malformed file refuses to load with one error line that names the file
// and the field, so a bad edit stops the start instead of showing a half-empty roster.
class CharacterDatas {
  public:
    static constexpr const char* kAssetFile = "data/characters.json";
    // How far the weights of a draw table may add up away from 1.
    static constexpr float kProbabilityTolerance = 0.001f;

    std::vector<BallSkinData> stageDifficultDatas;

    // The first entry with that id; the catalogue's first entry when none has it.
    const BallSkinData& GetById(int id) const;

    // The egg draw: a rarity from the table (uniform roll in [0, 1]), then a uniformly chosen
    // character of that rarity. Null, with the reason logged as an error, when the weights do not
    // add up to 1 or no character has the drawn rarity.
    const BallSkinData* GetRandomCharacter(const ClassProbabilities& probabilities) const;
    // The rarity a roll lands on: the first entry whose running sum is above the roll; Normal when
    // the roll is at or above the total.
    static CharacterClass ClassForRoll(const ClassProbabilities& probabilities, float roll);
    // Every entry of a rarity, in catalogue order.
    std::vector<const BallSkinData*> CharactersOfClass(CharacterClass characterClass) const;

    // Reads and checks a catalogue file. On any fault: nullopt and one error line naming the file
    // and the field ("characters.json: stageDifficultDatas[3].Damage: missing").
    static std::optional<CharacterDatas> LoadFromFile(const std::filesystem::path& file);
    // The same for text already in memory; `fileName` is what the error names.
    static std::optional<CharacterDatas> LoadFromText(std::string_view text, std::string_view fileName);

    // Loads the game's catalogue from the asset folder into Asset(); false (logged) when it fails.
    static bool LoadAsset();
    // The catalogue the game runs on; null until LoadAsset has succeeded.
    static const CharacterDatas* Asset();
};
