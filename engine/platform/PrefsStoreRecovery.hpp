#pragma once

#include "engine/platform/PrefsStore.hpp"

#include <filesystem>
#include <memory>

namespace dv {

// The start-up path of the preference store: open and check "prefs.db" in dir, and when it is damaged
// keep it aside under a dated name, log both names, and fall back to the backup or a fresh store.
// A store that opened well is copied to "prefs.db.bak" for the next start.
class PrefsStoreRecovery {
  public:
    static constexpr const char* kStoreName = "prefs.db";
    static constexpr const char* kBackupName = "prefs.db.bak";

    // Null only when no store file can be had in dir at all (the folder cannot be made, or a damaged
    // file cannot be moved out of the way, or a fresh store cannot be created).
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dir);
};

}  // namespace dv
