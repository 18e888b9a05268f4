#pragma once

#include "game/stages/EnemyData.hpp"
#include "game/stages/EnemyLook.hpp"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The authored lists of the ordinary enemies and the bosses.
//
// The game's lists are authored in assets/data/enemies.json and loaded once at start-up (LoadAsset):
//
//     { "EnemyDatas": [ { "name": "Gloop", "sprite": "enemy_0" }, ... ],
//       "BossDatas":  [ { "name": "King Gloop", "sprite": "boss_0",
//                         "attackColor": "ff5a5f", "specialColor": "ffc83d" }, ... ] }
//
// A missing or malformed file refuses to load with one error line that names the file and the field
// ("enemies.json: BossDatas[2].sprite: \"boss_9\" is not a sprite of the game"), so a bad edit stops
// the start instead of leaving a stage without its enemy.
class EnemyDatabase {
  public:
    static constexpr const char* kAssetFile = "data/enemies.json";

    std::vector<EnemyData> EnemyDatas;
    std::vector<EnemyData> BossDatas;
    // The looks the templates were made from, in the same order.
    std::vector<EnemyLook> EnemyLooks;
    std::vector<EnemyLook> BossLooks;

    // Entry s mod count when the list is shorter than the stage number, else entry s - 1; the last
    // entry when that index is outside the list (stage 0 or less). Empty (logged) for an empty list.
    EnemyData GetStageEnemy(int stageLv) const;
    // Entry (s / 6) mod count, so stage 6 takes entry 1; the last entry when that falls outside.
    EnemyData GetStageBoss(int stageLv) const;

    // A database of these looks with a template made for each.
    static EnemyDatabase FromLooks(std::vector<EnemyLook> enemies, std::vector<EnemyLook> bosses);

    // Reads and checks a list file. On any fault: nullopt and one error line naming the file and the
    // field.
    static std::optional<EnemyDatabase> LoadFromFile(const std::filesystem::path& file);
    // The same for text already in memory; `fileName` is what the error names.
    static std::optional<EnemyDatabase> LoadFromText(std::string_view text, std::string_view fileName);

    // Loads the game's lists from the asset folder into Asset(); false (logged) when it fails.
    static bool LoadAsset();
    // The lists the game runs on; null until LoadAsset has succeeded.
    static const EnemyDatabase* Asset();
};
