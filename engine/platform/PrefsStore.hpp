#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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
// transaction. A failed write is logged and kept in the mirror, so the session carries on unchanged.
class PrefsStore {
  public:
    // Opens or creates the file, checks it (quick_check), switches it to WAL and loads it.
    // Null with the reason in error when the file will not open, is no database or fails a check.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<PrefsStore> InMemory();
    // Opens an existing file read-only and checks it, without changing it.
    static bool IsHealthy(const std::filesystem::path& file, std::string& error);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool onDisk() const { return db_ != nullptr; }

    // Null when the key is missing.
    const PrefValue* find(std::string_view key) const;
    void set(std::string_view key, PrefValue value);
    void erase(std::string_view key);
    void clear();

    // A full WAL checkpoint: the main file then holds every committed write.
    void checkpoint();
    // Writes a consistent copy of the store to file (through a temporary file, so a crash midway
    // leaves the previous copy intact). The copy is a plain rollback-journal database.
    bool backupTo(const std::filesystem::path& file, std::string& error);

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
    // Steps a bound write statement and resets it; logs the first failure of a run of failures,
    // naming what was being saved.
    void run(sqlite3_stmt* statement, std::string_view what, std::string_view key);

    sqlite3* db_ = nullptr;
    Statement put_;
    Statement remove_;
    Statement removeAll_;
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> mirror_;
    bool writesFailing_ = false;
};

}  // namespace dv
