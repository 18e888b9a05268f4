#pragma once

#include "engine/platform/PrefsStore.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

namespace dv {

// The start-up path of the preference store in a data folder.
//
// "prefs.db" is opened and checked. A damaged store, or an empty one while an earlier copy holds the
// record, is kept aside under "prefs.db.broken-<UTC time>" (never deleted) and replaced by that copy:
// "prefs.db.bak", else the newest healthy file kept aside. Every copy into place goes through a
// temporary file that is synced and renamed, so a start killed at any point leaves either the old
// file or the whole new one. A file that cannot be read or written (a full disk, a read-only folder)
// is no damage: it stays where it is and the session plays on what it holds without saving.
// A store that opened well is copied to "prefs.db.bak" for the next start; a backup holding more keys
// than the store is kept as "prefs.db.bak.kept-<UTC time>" rather than written over.
class PrefsStoreRecovery {
  public:
    static constexpr const char* kStoreName = "prefs.db";
    static constexpr const char* kBackupName = "prefs.db.bak";

    // Null only when no store can be had in dir at all (the folder cannot be made, nothing there can
    // be read and no fresh store can be created).
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dir);

    // Copies the store to the folder's backup. With keepLarger, a backup holding more keys (or one
    // that will not open) is kept aside first; without, it is replaced (the record was wiped on
    // purpose).
    static void BackUp(PrefsStore& store, const std::filesystem::path& dir, bool keepLarger = true);

    // Called with the name of each step of a restore or a backup as it is done, so a test can end the
    // process between any two of them.
    static void setStepHookForTests(void (*hook)(std::string_view step));
};

}  // namespace dv
