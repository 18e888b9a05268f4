/*
 * Brings the preference store up at start and refreshes its backup afterwards. Open inspects the
 * main file, then works in rounds: look for a source, move a damaged file out of the way, restore
 * the source into the freed path and open the result. A second round follows only when that
 * opening reports damage. A file or folder that is unavailable rather than damaged leads out of
 * the rounds to playReadOnly, or to null when no copy can be used. Setting aside has to come
 * before restoring, because a restore is done only while no file stands at the store's path.
 */
#include "engine/platform/PrefsStoreRecovery.hpp"

#include "engine/core/Log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace dv {

namespace {

namespace fs = std::filesystem;

// The log first: were the main file to move without its log, opening a store restored in its place
// would replay the old log into it.
constexpr const char* kSidecars[] = {"-wal", "-shm"};
// Both temporary suffixes are added to the final file's own path, so the copy lies in the same
// folder and its rename stays within one file system. The names are fixed, which lets the next
// start find and remove leftovers.
constexpr const char* kRestoreTemporary = ".restore.tmp";
constexpr const char* kBackupTemporary = ".tmp";
// findSource recognises kept files by these two infixes; changing one would hide files kept under
// the old name from later recoveries.
constexpr const char* kBrokenInfix = ".broken-";
constexpr const char* kKeptInfix = ".kept-";

// Null unless a test sets it, in which case step calls it synchronously.
void (*gStepHook)(std::string_view) = nullptr;

void step(std::string_view name) {
    if (gStepHook) gStepHook(name);
}

// Appends to the whole file name with no separator and without replacing the extension: "prefs.db"
// with "-wal" gives "prefs.db-wal".
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    auto result = file;
    result += std::string(suffix);
    return result;
}

// Looks at the entry itself without following links, so a link whose target is gone still counts
// as present and its name is not taken for free.
bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// The result has 16 characters, well within the buffer, and contains no colons or spaces, so it
// can be part of a file name.
std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// base + "<UTC time>", numbered when two files are kept within the same second.
fs::path uniqueName(const fs::path& base) {
    auto stamped = withSuffix(base, utcStamp());
    auto name = stamped;
    // The second file of one second ends in "-2", the third in "-3". The log is checked too
    // because a set may have been kept without its main file; reusing that name would pair a new
    // file with a foreign log.
    for (int n = 2; present(name) || present(withSuffix(name, "-wal")); ++n) {
        // Appended in two steps: "-" + std::to_string(n) draws GCC 12's false overlap warning.
        name = withSuffix(withSuffix(stamped, "-"), std::to_string(n));
    }
    return name;
}

// A rename is only durable once the folder's entry is on the disk.
void syncFolder(const fs::path& dir) {
    // Best effort: a folder that cannot be opened or synced is not reported, and callers treat the
    // rename as done either way.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames the store and whichever of its -wal and -shm files exist. Nothing is ever deleted: the
// damaged file is what tells what went wrong.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    // Chosen once, before anything moves, so the main file and its sidecars share one stem and the
    // kept log still belongs to the kept store.
    const auto target = uniqueName(withSuffix(file, kBrokenInfix));
    std::error_code ec;
    for (const char* suffix : kSidecars) {
        if (!present(withSuffix(file, suffix))) continue;
        fs::rename(withSuffix(file, suffix), withSuffix(target, suffix), ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    step("log kept aside");
    // The main file may be missing when only its log was left behind. The returned path then names
    // no file itself, only the stem of the moved sidecars.
    if (present(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    syncFolder(file.parent_path());
    step("store kept aside");
    return target;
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

// A file to restore from; keys is the count Inspect found and serves only the log messages.
struct Source {
    fs::path file;
    std::size_t keys = 0;
};

// Where a lost record can come back from: the backup, else the newest healthy file kept aside (one
// that was kept by mistake, or an earlier backup).
std::optional<Source> findSource(const fs::path& file, const fs::path& backup, std::string& backupState) {
    // A backup with data wins outright, even over a kept file that is newer or holds more keys.
    // The folder is scanned only when the backup is of no use.
    const auto look = PrefsStore::Inspect(backup);
    if (look.holdsData()) return Source{backup, look.keys};
    // Filled only when the backup is passed over, which is also the only case in which Open prints
    // it, on starting a fresh store.
    backupState = !look.exists                                ? "none"
                  : look.failure != PrefsStore::Failure::None ? look.error
                                                              : "it holds no keys";

    std::vector<fs::path> kept;
    std::error_code ec;
    const std::string store = file.filename().string();
    const std::string broken = store + kBrokenInfix;
    const std::string keptBackup = backup.filename().string() + kKeptInfix;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(broken) && !name.starts_with(keptBackup)) continue;
        // Sidecars share the prefix of the store they belong to but are not stores themselves.
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        kept.push_back(entry.path());
    }
    auto modified = [](const fs::path& p) {
        std::error_code e;
        // On an error this gives the earliest possible time, so a file whose time cannot be read
        // is tried last.
        return fs::last_write_time(p, e);
    };
    // Newest first, and the first one holding data is taken: a newer file with 3 keys is chosen
    // over an older one with 30.
    std::sort(kept.begin(), kept.end(),
              [&](const fs::path& a, const fs::path& b) { return modified(a) > modified(b); });
    for (const auto& candidate : kept) {
        const auto candidateLook = PrefsStore::Inspect(candidate);
        if (candidateLook.holdsData()) return Source{candidate, candidateLook.keys};
    }
    return std::nullopt;
}

// Copies a checked store file into place through a synced temporary file and a rename.
bool restore(const fs::path& from, const fs::path& file, std::string& error, PrefsStore::Failure& failure) {
    const auto temporary = withSuffix(file, kRestoreTemporary);
    std::error_code ec;
    fs::remove(temporary, ec);
    // CopyFile fills error and failure; Open uses failure to choose between a read-only session
    // and going on without the copy.
    if (!PrefsStore::CopyFile(from, temporary, error, failure)) return false;
    step("restore copied");
    fs::rename(temporary, file, ec);
    if (ec) {
        error = ec.message();
        // The copy itself succeeded, so a refused rename is put down to the folder. Open then
        // plays read-only instead of starting a fresh store.
        failure = PrefsStore::Failure::Unavailable;
        // This call reuses ec, so the message has to be taken before it.
        fs::remove(temporary, ec);
        return false;
    }
    syncFolder(file.parent_path());
    step("restore renamed");
    return true;
}

// The folder will not take changes: play on the best readable copy of the record, saving nothing.
std::unique_ptr<PrefsStore> playReadOnly(const fs::path& file, const fs::path& backup,
                                         const std::string& why) {
    // Inspected anew, since Open may have moved files after its own first look.
    const auto storeLook = PrefsStore::Inspect(file);
    const auto backupLook = PrefsStore::Inspect(backup);
    std::vector<fs::path> order;
    // With data in both, the store is tried before the backup. With 0 keys in the store and 12 in
    // the backup, only the backup is tried. With data in neither, the store alone is.
    if (storeLook.holdsData() || !backupLook.holdsData()) order.push_back(file);
    if (backupLook.holdsData()) order.push_back(backup);
    for (const auto& candidate : order) {
        std::string error;
        if (auto store = PrefsStore::OpenReadOnly(candidate, error)) {
            Log::Error(why + "; playing on " + candidate.string() + " as it is, and changes cannot be saved");
            return store;
        }
    }
    Log::Error(why + "; no copy of the record there can be read");
    return nullptr;
}

}  // namespace

void PrefsStoreRecovery::setStepHookForTests(void (*hook)(std::string_view step)) {
    gStepHook = hook;
}

std::unique_ptr<PrefsStore> PrefsStoreRecovery::Open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists sets no error here.
    if (ec) {
        Log::Error("Could not create the preference folder " + dir.string() + ": " + ec.message());
        return nullptr;
    }
    const auto file = dir / kStoreName;
    const auto backup = dir / kBackupName;
    // Leftovers of a restore or a backup that did not finish: never complete, never in use.
    fs::remove(withSuffix(file, kRestoreTemporary), ec);
    fs::remove(withSuffix(backup, kBackupTemporary), ec);

    std::string reason;
    bool damaged = false;
    const auto look = PrefsStore::Inspect(file);
    if (look.failure == PrefsStore::Failure::Unavailable) {
        return playReadOnly(file, backup,
                            "Could not read the preference store " + file.string() + " (" + look.error + ")");
    }
    if (look.failure == PrefsStore::Failure::Damaged) {
        damaged = true;
        reason = look.error;
    }

    // The first round acts on what Inspect saw. The second is reached only when OpenFile finds
    // damage, and a further failure there ends in null.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string backupState;
        std::optional<Source> source;
        // A healthy store with keys skips the search, so a normal start does not scan the folder.
        if (damaged || look.keys == 0 || attempt > 0) source = findSource(file, backup, backupState);
        // Emptiness alone is no damage: a store with 0 keys is replaced only if a source has some.
        // A missing store is not marked damaged either; it goes straight to the restore below.
        if (!damaged && attempt == 0 && look.exists && look.keys == 0 && source) {
            damaged = true;
            reason = "it is empty while " + source->file.string() + " holds " + std::to_string(source->keys) +
                     " keys";
        }
        // Sidecars without a main file would attach themselves to the restored copy, so they are
        // moved away first. With no source and no damage they stay for OpenFile to deal with.
        const bool leftovers = present(withSuffix(file, "-wal")) || present(withSuffix(file, "-shm"));
        if (damaged || (source && !present(file) && leftovers)) {
            if (!setAside(file, damaged ? reason : "its log was left without it")) {
                return playReadOnly(
                    file, backup, "Could not move the damaged preference store " + file.string() + " aside");
            }
        }
        if (source && !present(file)) {
            std::string error;
            PrefsStore::Failure failure;
            if (restore(source->file, file, error, failure)) {
                Log::Warning("Restored preferences from " + source->file.string() + " (" +
                             std::to_string(source->keys) + " keys) into " + file.string());
            } else if (failure == PrefsStore::Failure::Unavailable) {
                return playReadOnly(
                    file, backup,
                    "Could not restore preferences from " + source->file.string() + " (" + error + ")");
            } else {
                // The source stays where it was and OpenFile runs with no restored file in place.
                // If the source is a backup with more keys than the resulting store, BackUp keeps
                // it aside instead of replacing it.
                Log::Error("Could not restore preferences from " + source->file.string() + ": " + error);
            }
        } else if (damaged) {
            Log::Warning("Starting a fresh preference store at " + file.string() + " (backup " +
                         backup.string() + ": " + backupState + ")");
        }

        std::string error;
        PrefsStore::Failure failure;
        auto store = PrefsStore::OpenFile(file, error, failure);
        if (store) {
            if (store->readOnly()) {
                Log::Error(
                    "Preference store " + file.string() +
                    " can be read but not written; playing on what it holds, and changes cannot be saved");
            } else {
                BackUp(*store, dir);
            }
            return store;
        }
        if (failure == PrefsStore::Failure::Unavailable) {
            // With neither a main file nor a backup holding data, there is nothing to play on
            // read-only.
            if (!present(file) && !PrefsStore::Inspect(backup).holdsData()) {
                Log::Error("Could not create a preference store at " + file.string() + ": " + error);
                return nullptr;
            }
            return playReadOnly(file, backup,
                                "Could not open the preference store " + file.string() + " (" + error + ")");
        }
        // Damage only a writing connection saw (its log replayed): one more round sets it aside.
        damaged = true;
        reason = error;
    }
    Log::Error("Could not open a preference store at " + file.string());
    return nullptr;
}

void PrefsStoreRecovery::BackUp(PrefsStore& store, const fs::path& dir, bool keepLarger) {
    const auto backup = dir / kBackupName;
    const auto temporary = withSuffix(backup, kBackupTemporary);
    std::error_code ec;
    fs::remove(temporary, ec);
    std::string error;
    PrefsStore::Failure failure;
    // The new copy is complete before the old backup is touched, so a failure here leaves that one
    // as it was.
    if (!store.writeCopy(temporary, error, failure)) {
        Log::Warning("Could not back up preferences to " + backup.string() + ": " + error);
        return;
    }
    step("backup copied");
    if (keepLarger) {
        const auto old = PrefsStore::Inspect(backup);
        // With 40 keys in the backup and 12 in the store, the backup is kept aside; with 12 in
        // both, it is replaced. A damaged backup is kept whatever its count. Should the process
        // end before the final rename, findSource can still find the kept file by its infix.
        if (old.exists && (old.failure == PrefsStore::Failure::Damaged || old.keys > store.size())) {
            const auto kept = uniqueName(withSuffix(backup, kKeptInfix));
            fs::rename(backup, kept, ec);
            if (ec) {
                Log::Warning("Could not keep the previous backup " + backup.string() + " aside (" +
                             ec.message() + "); left it in place");
                // The new copy is given up here, since renaming it into place would overwrite the
                // very backup that was to be kept.
                fs::remove(temporary, ec);
                return;
            }
            Log::Warning(
                "Kept the previous backup as " + kept.string() + ": it holds " +
                (old.failure == PrefsStore::Failure::None ? std::to_string(old.keys) + " keys" : old.error) +
                ", the store " + std::to_string(store.size()));
            step("old backup kept");
        }
    }
    fs::rename(temporary, backup, ec);
    if (ec) {
        Log::Warning("Could not back up preferences to " + backup.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return;
    }
    syncFolder(dir);
    step("backup renamed");
}

}  // namespace dv
