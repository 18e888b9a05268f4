#include "engine/platform/PrefsStoreRecovery.hpp"

#include "engine/core/Log.hpp"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

namespace dv {

namespace {

namespace fs = std::filesystem;

// The log first: were the main file to move without its log, opening a store restored in its place
// would replay the old log into it.
constexpr const char* kSidecars[] = {"-wal", "-shm"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    auto result = file;
    result += std::string(suffix);
    return result;
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "prefs.db.broken-<UTC time>", numbered when two stores break within the same second.
fs::path asideName(const fs::path& file) {
    auto base = withSuffix(file, ".broken-");
    base += utcStamp();
    auto name = base;
    for (int n = 2; present(name) || present(withSuffix(name, "-wal")); ++n) {
        name = withSuffix(base, "-");
        name += std::to_string(n);
    }
    return name;
}

// Renames the store and whichever of its -wal and -shm files exist. Nothing is ever deleted: the
// damaged file is what tells what went wrong.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const auto target = asideName(file);
    std::error_code ec;
    for (const char* suffix : kSidecars) {
        if (!present(withSuffix(file, suffix))) continue;
        fs::rename(withSuffix(file, suffix), withSuffix(target, suffix), ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    if (present(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    return target;
}

bool restoreBackup(const fs::path& backup, const fs::path& file, std::string& error) {
    if (!PrefsStore::IsHealthy(backup, error)) return false;
    std::error_code ec;
    fs::copy_file(backup, file, fs::copy_options::overwrite_existing, ec);
    if (ec) error = ec.message();
    return !ec;
}

// Keeps a damaged store aside and logs it; false when it cannot be moved out of the way.
bool setAside(const fs::path& file, const std::string& reason) {
    std::string error;
    auto aside = moveAside(file, error);
    if (!aside) {
        Log::Error("Preference store " + file.string() + " is damaged (" + reason +
                   ") and could not be moved aside: " + error);
        return false;
    }
    Log::Error("Preference store " + file.string() + " is damaged (" + reason + "); kept it as " +
               aside->string());
    return true;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStoreRecovery::Open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("Could not create the preference folder " + dir.string() + ": " + ec.message());
        return nullptr;
    }
    const auto file = dir / kStoreName;
    const auto backup = dir / kBackupName;
    std::string error;

    // A backup without its store is what a start-up killed in the middle of a recovery leaves.
    if (!present(file) && present(backup)) {
        std::string moveError;
        bool leftovers = present(withSuffix(file, "-wal")) || present(withSuffix(file, "-shm"));
        if ((!leftovers || moveAside(file, moveError)) && restoreBackup(backup, file, error)) {
            Log::Warning("Preference store " + file.string() + " was missing; restored it from " +
                         backup.string());
        }
    }

    auto store = PrefsStore::OpenFile(file, error);
    if (!store) {
        if (!present(file)) {
            Log::Error("Could not create a preference store at " + file.string() + ": " + error);
            return nullptr;
        }
        if (!setAside(file, error)) return nullptr;
        std::string backupError;
        if (restoreBackup(backup, file, backupError)) {
            store = PrefsStore::OpenFile(file, error);
            if (store) {
                Log::Warning("Restored preferences from the backup " + backup.string());
            } else if (!setAside(file, error)) {
                return nullptr;
            }
        }
        if (!store) {
            store = PrefsStore::OpenFile(file, error);
            if (!store) {
                Log::Error("Could not create a preference store at " + file.string() + ": " + error);
                return nullptr;
            }
            Log::Warning("Started a fresh preference store at " + file.string() + " (backup " +
                         backup.string() + ": " + backupError + ")");
        }
    }

    if (!store->backupTo(backup, error)) {
        Log::Warning("Could not back up preferences to " + backup.string() + ": " + error);
    }
    return store;
}

}  // namespace dv
