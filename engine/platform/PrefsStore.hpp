#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace dv {

// The alternative index is the kind column written to the file: 0 int, 1 float, 2 text.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// One preference store: an SQLite file (or nothing, for a store in memory) and the mirror in memory
// that answers every read. Writes go to both; the file is written first and each write is its own
// transaction. A write that fails (a full disk, a read-only file) stays pending in memory and is
// retried with the next write, so nothing written in the session is lost once the file takes writes
// again; the log says so only when everything pending has reached the file.
class PrefsStore {
  public:
    // Why a file would not open. A damaged file holds bytes that are no sound store; an unavailable one
    // could not be read or written at all (a full disk, no rights, a lock), which says nothing about
    // its bytes: it must stay where it is.
    enum class Failure { None, Damaged, Unavailable };

    // What a look at a file, read-only and without changing it, found.
    struct Look {
        bool exists = false;
        Failure failure = Failure::None;
        std::string error;
        // Rows of the preference table; 0 for a file without one (a zero-length file is an empty
        // database to SQLite).
        std::size_t keys = 0;

        bool holdsData() const { return exists && failure == Failure::None && keys > 0; }
    };

    // Opens or creates the file, checks it (quick_check), switches it to WAL and loads it.
    // Null with the reason in error and failure when the file will not open, is no database or fails
    // a check.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file, std::string& error,
                                                Failure& failure);
    // Opens an existing file read-only and loads it: the session reads it, every write stays pending.
    static std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<PrefsStore> InMemory();
    // Opens an existing file read-only, checks it and counts its keys.
    static Look Inspect(const std::filesystem::path& file);
    // Writes a checked, consistent copy of the store file `from` to the new file `to` and syncs it.
    static bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& error, Failure& failure);

    // Every file the stores open goes through this SQLite VFS (null: the default). Tests give one that
    // fails writes the way a full disk does.
    static void setVfsForTests(const char* name);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool onDisk() const { return db_ != nullptr; }
    // Opened read-only: nothing written this session reaches the file.
    bool readOnly() const { return readOnly_; }
    std::size_t size() const { return mirror_.size(); }
    // Changes kept in memory that the file does not hold yet.
    std::size_t pendingCount() const { return pending_.size() + (pendingClear_ ? 1 : 0); }

    // Null when the key is missing.
    const PrefValue* find(std::string_view key) const;
    void set(std::string_view key, PrefValue value);
    void erase(std::string_view key);
    void clear();

    // Retries pending changes, then a full WAL checkpoint: the main file then holds every committed
    // write.
    void checkpoint();
    // Writes a consistent copy of the store to the new file `to` (a plain rollback-journal database)
    // and syncs it; `to` must not exist.
    bool writeCopy(const std::filesystem::path& to, std::string& error, Failure& failure);

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // Lets the mirror be searched with a string_view without building a std::string per read.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    PrefsStore() = default;
    bool prepare(std::string& error);
    bool load(std::string& error);
    // Binds and steps one write; the SQLite result code.
    int writeRow(std::string_view key, const PrefValue& value);
    int removeRow(std::string_view key);
    int step(sqlite3_stmt* statement);
    // Writes every pending change in one transaction; true when the file then holds them all.
    bool flushPending();
    // Logs the first failure of a run of failures, naming what was being saved.
    void noteFailure(std::string_view what, std::string_view key);
    void noteSaved();

    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::filesystem::path file_;
    Statement put_;
    Statement remove_;
    Statement removeAll_;
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> mirror_;
    // The latest change of each key the file has not taken (nullopt: deleted), and whether a
    // deletion of everything comes before them.
    std::unordered_map<std::string, std::optional<PrefValue>, KeyHash, std::equal_to<>> pending_;
    bool pendingClear_ = false;
    bool writesFailing_ = false;
};

}  // namespace dv
