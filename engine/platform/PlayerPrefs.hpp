#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace dv {

// The player's preferences: 32-bit ints, 32-bit floats and text by key, kept in an SQLite file.
//
// Every Set is committed before it returns, so a process that is killed loses nothing it wrote
// (the store runs in WAL mode with synchronous=NORMAL: safe against a crash of the game, not against
// a power cut; Save() pushes everything into the main file). Reads are answered from a mirror kept in
// memory and never touch SQLite.
//
// A key holds one kind at a time. Reading it as another kind answers the default; writing it as
// another kind replaces it.
//
// Start-up: Open takes the data folder for this process (one running game per folder), checks the
// store and copies a good one to "prefs.db.bak". A store that will not open, fails its check, or is
// empty while the backup holds the record is renamed to "prefs.db.broken-<UTC time>" (never deleted),
// logged as an error, and replaced by the backup, or by a fresh store if there is no good copy. A store
// that can be read but not written (a full disk, a read-only folder) is played on as it is; changes
// then stay in memory (see PrefsStore).
//
// Before Open (or after Close) every call works on a store in memory that is lost at the next Open;
// the first such call logs a warning. That keeps a mistake in start-up order from crashing the game,
// and keeps tests from writing into the real player's data folder.
//
// Main thread only.
class PlayerPrefs {
  public:
    // Opens "prefs.db" in dir (the folder is created if missing); the app passes Paths::DataDir().
    // Reopening closes the previous store first. False only when no file store could be had at all;
    // the calls then work on a store in memory.
    // False too when another running copy of the game holds the folder: then InUseBy names it and
    // nothing in the folder is touched.
    static bool Open(const std::filesystem::path& dir);
    static void Close();
    // A store in memory for this process, on purpose: nothing on disk is read or written (a bot's run
    // that must leave the player's own record alone).
    static void OpenInMemory();
    // True while a file store is open.
    static bool IsOpen();
    // Who holds the folder the last Open was refused for; empty when it was not refused so.
    static const std::string& InUseBy();
    // True while changes reach a file (not in memory, not read-only).
    static bool CanSave();
    // Changes the file has not taken yet (a write failed); they are retried with the next write.
    static std::size_t PendingChanges();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // Stored bit for bit, so -0.0 and NaN payloads come back as written.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Moves everything written so far from the write-ahead log into the main file.
    static void Save();

    // The open store's file; empty while none is open.
    static std::filesystem::path StorePath();
};

}  // namespace dv
