#include "engine/platform/PrefsStore.hpp"

#include "engine/core/Log.hpp"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <system_error>

namespace dv {

namespace {

constexpr int kBusyTimeoutMs = 250;

// WITHOUT ROWID: the key is the only lookup, so the table is a single b-tree keyed on it.
// A float keeps its bit pattern in ivalue (REAL would fold -0.0 into 0 and NaN into NULL);
// fvalue holds the readable number for anyone inspecting the file.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT"
    ") WITHOUT ROWID";
constexpr const char* kPut =
    "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";
constexpr const char* kLoad = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

std::string lastError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL, not as "".
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

sqlite3* openDatabase(const std::filesystem::path& file, int flags, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error = lastError(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Runs constant SQL only; nothing from outside is ever part of it.
bool execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : lastError(db);
    sqlite3_free(message);
    return false;
}

// quick_check answers a single "ok" row for a sound file and one row per problem otherwise.
// A file that is no database fails already at prepare or the first step.
bool quickCheck(sqlite3* db, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError(db);
        return false;
    }
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string_view line = text ? text : "";
        if (line == "ok") continue;
        if (!problems.empty()) problems += "; ";
        problems += line;
    }
    if (rc != SQLITE_DONE) problems = lastError(db);
    sqlite3_finalize(statement);
    if (problems.empty()) return true;
    error = "integrity check failed: " + problems;
    return false;
}

}  // namespace

void PrefsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = openDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    std::unique_ptr<PrefsStore> store(new PrefsStore);
    store->db_ = db;
    // Until the file has passed its check, closing must not checkpoint: that would fold a log into a
    // damaged file and delete the log, destroying what the copy kept aside should show.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!quickCheck(db, error)) return nullptr;
    // NORMAL in WAL mode still writes each commit to the log before it returns, which is what makes a
    // killed process lose nothing; it skips only the fsync that guards against a power cut.
    if (!execute(db, "PRAGMA journal_mode=WAL", error)) return nullptr;
    if (!execute(db, "PRAGMA synchronous=NORMAL", error)) return nullptr;
    if (!execute(db, kSchema, error)) return nullptr;
    if (!store->prepare(error) || !store->load(error)) return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore);
}

bool PrefsStore::IsHealthy(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    sqlite3* db = openDatabase(file, SQLITE_OPEN_READONLY, error);
    if (!db) return false;
    bool healthy = quickCheck(db, error);
    sqlite3_close(db);
    return healthy;
}

PrefsStore::~PrefsStore() {
    put_.reset();
    remove_.reset();
    removeAll_.reset();
    // The last connection to close checkpoints the log into the main file and removes it.
    if (db_) sqlite3_close(db_);
}

bool PrefsStore::prepare(std::string& error) {
    auto prepareOne = [&](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            error = lastError(db_);
            return false;
        }
        out.reset(statement);
        return true;
    };
    return prepareOne(kPut, put_) && prepareOne(kRemove, remove_) && prepareOne(kRemoveAll, removeAll_);
}

bool PrefsStore::load(std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kLoad, -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!keyText) continue;
        std::string key(keyText, sqlite3_column_bytes(statement, 0));
        bool hasInt = sqlite3_column_type(statement, 2) == SQLITE_INTEGER;
        std::int64_t number = sqlite3_column_int64(statement, 2);
        // Rows that do not fit their kind (edited by hand, or from a later version) are left in the
        // file but not offered to the game, which then sees its defaults.
        switch (sqlite3_column_int(statement, 1)) {
            case kKindInt:
                if (hasInt && number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    mirror_.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
                }
                break;
            case kKindFloat:
                if (hasInt && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
                    float value = std::bit_cast<float>(static_cast<std::uint32_t>(number));
                    mirror_.insert_or_assign(std::move(key), value);
                } else if (sqlite3_column_type(statement, 3) == SQLITE_FLOAT) {
                    mirror_.insert_or_assign(std::move(key),
                                             static_cast<float>(sqlite3_column_double(statement, 3)));
                }
                break;
            case kKindString:
                if (auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 4))) {
                    mirror_.insert_or_assign(std::move(key),
                                             std::string(text, sqlite3_column_bytes(statement, 4)));
                }
                break;
            default:
                break;
        }
    }
    if (rc != SQLITE_DONE) error = lastError(db_);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

const PrefValue* PrefsStore::find(std::string_view key) const {
    auto it = mirror_.find(key);
    return it == mirror_.end() ? nullptr : &it->second;
}

void PrefsStore::set(std::string_view key, PrefValue value) {
    if (db_) {
        sqlite3_stmt* statement = put_.get();
        int rc = bindText(statement, 1, key);
        rc |= sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
        if (auto* number = std::get_if<std::int32_t>(&value)) {
            rc |= sqlite3_bind_int(statement, 3, *number);
            rc |= sqlite3_bind_null(statement, 4);
            rc |= sqlite3_bind_null(statement, 5);
        } else if (auto* real = std::get_if<float>(&value)) {
            rc |= sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
            // SQLite stores a NaN as NULL, which is what the readable column should say anyway.
            rc |= sqlite3_bind_double(statement, 4, *real);
            rc |= sqlite3_bind_null(statement, 5);
        } else {
            rc |= sqlite3_bind_null(statement, 3);
            rc |= sqlite3_bind_null(statement, 4);
            rc |= bindText(statement, 5, std::get<std::string>(value));
        }
        if (rc == SQLITE_OK) {
            run(statement, "preference", key);
        } else {
            Log::Error("Could not save preference '" + std::string(key) + "': " + lastError(db_));
        }
    }
    auto it = mirror_.find(key);
    if (it != mirror_.end()) {
        it->second = std::move(value);
    } else {
        mirror_.emplace(std::string(key), std::move(value));
    }
}

// Deletes in the file even when the mirror lacks the key: rows the mirror skipped at load go too.
void PrefsStore::erase(std::string_view key) {
    if (db_ && bindText(remove_.get(), 1, key) == SQLITE_OK) {
        run(remove_.get(), "the deletion of", key);
    }
    if (auto it = mirror_.find(key); it != mirror_.end()) mirror_.erase(it);
}

void PrefsStore::clear() {
    if (db_) run(removeAll_.get(), "the deletion of every preference", {});
    mirror_.clear();
}

void PrefsStore::run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) {
        if (writesFailing_) Log::Info("Preferences are being saved again");
        writesFailing_ = false;
        return;
    }
    // One line per run of failures: a full disk would otherwise log on every block broken.
    if (!writesFailing_) {
        std::string subject(what);
        if (!key.empty()) subject += " '" + std::string(key) + "'";
        Log::Error("Could not save " + subject + ": " + lastError(db_) + "; keeping changes in memory");
    }
    writesFailing_ = true;
}

void PrefsStore::checkpoint() {
    if (!db_) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
        Log::Warning("Could not move preferences into the main file: " + lastError(db_));
    }
}

bool PrefsStore::backupTo(const std::filesystem::path& file, std::string& error) {
    if (!db_) {
        error = "the store is in memory";
        return false;
    }
    auto temporary = file;
    temporary += ".tmp";
    std::error_code ec;
    // VACUUM INTO refuses to write over a file; a leftover is from an interrupted backup.
    std::filesystem::remove(temporary, ec);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError(db_);
        return false;
    }
    int rc = bindText(statement, 1, temporary.native());
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) error = lastError(db_);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace dv
