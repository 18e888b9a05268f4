#pragma once

#include <filesystem>
#include <string>

namespace dv {

// Where the app reads its shipped assets and writes its player data.
class Paths {
  public:
    // The read-only data folder: `assets/` beside the executable, else the build's asset folder.
    static const std::filesystem::path& AssetDir();
    static void SetAssetDir(std::filesystem::path dir);
    // Resolves the asset folder from the executable's location (argv[0]).
    static void ResolveAssetDir(const char* argv0);

    // The user's data folder (SDL_GetPrefPath, or --data-dir). Created on first use.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    // The names the app's data folder goes by, before DataDir is first asked: the platform's per-user
    // folder, and the one in the temporary folder when the platform has none.
    static void setUserFolder(std::string platformName, std::string fallbackName);
};

}  // namespace dv
