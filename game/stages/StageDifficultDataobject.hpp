#pragma once

#include "game/stages/StageDifficultData.hpp"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The stage table behind the stage list and the result screen's next stage.
//
// Authored in assets/data/stages.json and loaded once at start-up (LoadAsset):
//
//     { "stageDifficultDatas": [ { "TurnAmount": 20, "StartBlockHealth": 1 }, ... ] }
//
// Entry i belongs to stage i; entry 0 is never played but is authored so that the indices read as
// stage numbers. Stages past the end use the last entry. A missing or malformed file refuses to load
// with one error line naming the file and the field, so a bad edit stops the start.
class StageDifficultDataobject {
  public:
    static constexpr const char* kAssetFile = "data/stages.json";

    std::vector<StageDifficultData> stageDifficultDatas;

    // The table index a stage reads: min(stageNo, count - 1); stages below 1 read entry 1 when there
    // is one, so a bad stage number never reads the unused entry 0.
    int EntryIndex(int stageNo) const;
    const StageDifficultData& Entry(int stageNo) const;

    static std::optional<StageDifficultDataobject> LoadFromFile(const std::filesystem::path& file);
    // The same for text already in memory; `fileName` is what the error names.
    static std::optional<StageDifficultDataobject> LoadFromText(std::string_view text,
                                                                std::string_view fileName);

    // Loads the game's table from the asset folder into Asset(); false (logged) when it fails.
    static bool LoadAsset();
    // The table the game runs on; null until LoadAsset has succeeded.
    static const StageDifficultDataobject* Asset();
};
