#pragma once

#include "game/progression/CostType.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The profile icons of my page, in carousel order (an icon's position is its id): the sprite painted
// for it and its price. Authored in assets/data/profile_icons.json and loaded once at start-up; a
// missing or malformed file refuses to load with one error line naming the file and the field.
struct ProfileIconData {
    std::string sprite;
    CostType costType = CostType::Default;
    int cost = 0;
};

class ProfileIconCatalogue {
  public:
    static constexpr const char* kAssetFile = "data/profile_icons.json";
    // The carousel shows at least this many icons.
    static constexpr std::size_t kMinIcons = 12;

    std::vector<ProfileIconData> icons;

    static std::optional<ProfileIconCatalogue> LoadFromText(std::string_view text, std::string_view fileName);
    static std::optional<ProfileIconCatalogue> LoadFromFile(const std::filesystem::path& file);
    // Loads the game's list from the asset folder into Asset(); false (logged) when it fails.
    static bool LoadAsset();
    // Null until LoadAsset has succeeded.
    static const ProfileIconCatalogue* Asset();
};
