#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One mission. It counts nothing itself: `ID` is the player-record key of the counter it reads, and
// also the name its claim flag and campaign step are stored under.
struct MissionData {
    std::string ID;
    // Atlas name of the row's icon.
    std::string Icon;
    std::string TItle;
    std::string Descript;
    // The target; for a campaign mission the target of step 1 and the growth per step.
    int TargetAmount = 0;
    int GoldReward = 0;
    int GemReward = 0;
    int BookReward = 0;
    bool IsDaily = false;
};

// The missions of the two pages, authored in assets/data/missions.json and checked at load: a daily
// mission must track one of the five daily counters (only their claims are cleared at the day's
// roll-over), a campaign mission needs a target above 0 (its target grows by it after every claim),
// and every mission pays something.
struct MissionCatalogue {
    static constexpr const char* kAssetFile = "data/missions.json";

    std::vector<MissionData> dailyMissions;
    std::vector<MissionData> campaignMissions;

    // The counters the day's roll-over zeroes.
    static bool IsDailyCounter(std::string_view id);

    // On any fault: nullopt and one error line naming the file and the field.
    static std::optional<MissionCatalogue> LoadFromText(std::string_view text, std::string_view fileName);
    static std::optional<MissionCatalogue> LoadFromFile(const std::filesystem::path& file);
    // Loads the game's missions into Asset(); false (logged) when it fails.
    static bool LoadAsset();
    // Null until LoadAsset has succeeded.
    static const MissionCatalogue* Asset();
};
