/*
 * Holds the asset and data folders as process-wide values. The asset folder starts from a
 * build-time default and can be replaced; the data folder is worked out on first use and then
 * remembered.
 */
#include "engine/platform/Paths.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>

#include <string>
#include <system_error>

namespace dv {

namespace {

std::filesystem::path& assetDir() {
    static std::filesystem::path dir = DV_DEFAULT_ASSET_DIR;
    return dir;
}

std::filesystem::path& dataDir() {
    static std::filesystem::path dir;
    return dir;
}

struct UserFolder {
    std::string platformName = "app";
    std::string fallbackName = "app";
};
UserFolder& userFolder() {
    static UserFolder folder;
    return folder;
}

}  // namespace

const std::filesystem::path& Paths::AssetDir() {
    return assetDir();
}

void Paths::SetAssetDir(std::filesystem::path dir) {
    assetDir() = std::move(dir);
}

void Paths::ResolveAssetDir(const char* argv0) {
    std::error_code ec;
    // Resolves to the real executable whatever the working directory; argv0 is used only if that
    // fails.
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    if (ec) return;
    auto beside = exe.parent_path() / "assets";
    // For /opt/game/run this tests /opt/game/assets; if it is no directory, the current setting
    // stays.
    if (std::filesystem::is_directory(beside, ec)) assetDir() = beside;
}

const std::filesystem::path& Paths::DataDir() {
    auto& dir = dataDir();
    // Setting an empty path through SetDataDir makes the next call work the folder out again.
    if (dir.empty()) {
        const UserFolder& folder = userFolder();
        if (char* pref = SDL_GetPrefPath(folder.platformName.c_str(), folder.platformName.c_str())) {
            dir = pref;
            SDL_free(pref);
        } else {
            dir = std::filesystem::temp_directory_path() / folder.fallbackName;
            Log::Warning("No user data folder from the platform; using " + dir.string());
        }
    }
    std::error_code ec;
    // Repeated on each call, so a folder set by hand or deleted since is created too.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// Has to come before the first DataDir call, since a remembered folder is not renamed.
void Paths::setUserFolder(std::string platformName, std::string fallbackName) {
    userFolder() = {std::move(platformName), std::move(fallbackName)};
}

void Paths::SetDataDir(std::filesystem::path dir) {
    dataDir() = std::move(dir);
}

}  // namespace dv
