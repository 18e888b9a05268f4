#pragma once

#include <string_view>

// Settings fixed when the game is built (CMake options), readable at run time.
struct BuildSettings {
    static std::string_view Version();
    static std::string_view StoreUrl();
    static std::string_view DeveloperUrl();
    static std::string_view CommunityUrl();
    static std::string_view VersionDocumentUrl();
};
