#include "engine/platform/PrefsStore.hpp"

#include "engine/core/Log.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

const char* gVfs = nullptr;

std::string lastError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Only bytes that are no sound store are damage. A full disk, missing rights, a lock or an I/O error
// say nothing about the file, which must then stay where it is.
PrefsStore::Failure classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return PrefsStore::Failure::None;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return PrefsStore::Failure::Damaged;
        default:
            return PrefsStore::Failure::Unavailable;
    }
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL, not as "".
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

sqlite3* openDatabase(const std::string& name, int flags, std::string& error, int& rc) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, gVfs);
    if (rc != SQLITE_OK) {
        error = lastError(db);
        if (db) rc = sqlite3_extended_errcode(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// A URI that opens the file without locks, shared memory or log: the last way to read a store in a
// folder where nothing can be created, not even the shared-memory file a WAL store needs.
std::string immutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Runs constant SQL only; nothing from outside is ever part of it.
int execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : lastError(db);
        rc = sqlite3_extended_errcode(db);
    }
    sqlite3_free(message);
    return rc;
}

// quick_check answers a single "ok" row for a sound file and one row per problem otherwise.
// A file that is no database fails already at prepare or the first step. Problems it reports count
// as SQLITE_CORRUPT; an error that stopped it is returned as it is.
int quickCheck(sqlite3* db, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        error = lastError(db);
        return sqlite3_extended_errcode(db);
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
    if (rc != SQLITE_DONE) {
        error = lastError(db);
        rc = sqlite3_extended_errcode(db);
        sqlite3_finalize(statement);
        return rc;
    }
    sqlite3_finalize(statement);
    if (problems.empty()) return SQLITE_OK;
    error = "integrity check failed: " + problems;
    return SQLITE_CORRUPT;
}

// One number from constant SQL.
int queryCount(sqlite3* db, const char* sql, std::size_t& count, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            count = static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        error = lastError(db);
        rc = sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(statement);
    return rc;
}

// A read-only connection to a checked file: first as usual, which sees the write-ahead log; where
// that cannot be set up (a read-only folder without the log's shared-memory file), as an immutable
// file, which reads the main file alone.
sqlite3* openChecked(const std::filesystem::path& file, std::string& error, int& rc) {
    sqlite3* db = openDatabase(file.string(), SQLITE_OPEN_READONLY, error, rc);
    if (db) {
        rc = quickCheck(db, error);
        if (rc == SQLITE_OK) return db;
        sqlite3_close(db);
        if (classify(rc) == PrefsStore::Failure::Damaged) return nullptr;
    }
    std::string immutableError;
    int immutableRc;
    db =
        openDatabase(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, immutableError, immutableRc);
    if (!db) return nullptr;
    immutableRc = quickCheck(db, immutableError);
    if (immutableRc == SQLITE_OK) return db;
    sqlite3_close(db);
    // Damage seen through the immutable view is damage; anything else keeps the first reason.
    if (classify(immutableRc) == PrefsStore::Failure::Damaged) {
        rc = immutableRc;
        error = immutableError;
    }
    return nullptr;
}

// Pushes a file's bytes to the disk: a copy renamed into place must not turn out empty after a
// power cut.
bool syncFile(const std::filesystem::path& file, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    return ok;
}

// VACUUM INTO a new file, then sync it. The target name is bound, never spliced into the SQL.
int vacuumInto(sqlite3* db, const std::filesystem::path& to, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = bindText(statement, 1, to.native());
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        error = lastError(db);
        rc = sqlite3_extended_errcode(db);
    } else {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_OK && !syncFile(to, error)) rc = SQLITE_IOERR_FSYNC;
    if (rc != SQLITE_OK) {
        std::error_code ec;
        std::filesystem::remove(to, ec);
    }
    return rc;
}

}  // namespace

void PrefsStore::setVfsForTests(const char* name) {
    gVfs = name;
}

void PrefsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file, std::string& error,
                                                 Failure& failure) {
    int rc;
    failure = Failure::None;
    sqlite3* db = openDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, rc);
    if (!db) {
        failure = Failure::Unavailable;
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore);
    store->db_ = db;
    store->file_ = file;
    auto failed = [&](int code) {
        failure = classify(code) == Failure::Damaged ? Failure::Damaged : Failure::Unavailable;
        return nullptr;
    };
    // Until the file has passed its check, closing must not checkpoint: that would fold a log into a
    // damaged file and delete the log, destroying what the copy kept aside should show.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if ((rc = quickCheck(db, error)) != SQLITE_OK) return failed(rc);
    // NORMAL in WAL mode still writes each commit to the log before it returns, which is what makes a
    // killed process lose nothing; it skips only the fsync that guards against a power cut.
    if ((rc = execute(db, "PRAGMA journal_mode=WAL", error)) != SQLITE_OK) return failed(rc);
    if ((rc = execute(db, "PRAGMA synchronous=NORMAL", error)) != SQLITE_OK) return failed(rc);
    if ((rc = execute(db, kSchema, error)) != SQLITE_OK) return failed(rc);
    if (!store->prepare(error) || !store->load(error)) return failed(sqlite3_extended_errcode(db));
    // A file SQLite could open only for reading (its own rights, not the folder's) still loads.
    store->readOnly_ = sqlite3_db_readonly(db, "main") == 1;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const std::filesystem::path& file, std::string& error) {
    int rc;
    sqlite3* db = openChecked(file, error, rc);
    if (!db) return nullptr;
    std::unique_ptr<PrefsStore> store(new PrefsStore);
    store->db_ = db;
    store->file_ = file;
    store->readOnly_ = true;
    std::size_t tables = 0;
    if (queryCount(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables, error) !=
        SQLITE_OK) {
        return nullptr;
    }
    if (tables > 0 && !store->load(error)) return nullptr;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore);
}

PrefsStore::Look PrefsStore::Inspect(const std::filesystem::path& file) {
    Look look;
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        look.error = "no such file";
        return look;
    }
    look.exists = true;
    if (!std::filesystem::is_regular_file(status)) {
        look.failure = Failure::Damaged;
        look.error = "not a regular file";
        return look;
    }
    int rc;
    sqlite3* db = openChecked(file, look.error, rc);
    if (!db) {
        look.failure = classify(rc) == Failure::Damaged ? Failure::Damaged : Failure::Unavailable;
        return look;
    }
    std::size_t tables = 0;
    rc = queryCount(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables, look.error);
    if (rc == SQLITE_OK && tables > 0)
        rc = queryCount(db, "SELECT count(*) FROM prefs", look.keys, look.error);
    if (rc != SQLITE_OK) {
        look.failure = classify(rc) == Failure::Damaged ? Failure::Damaged : Failure::Unavailable;
        look.keys = 0;
    }
    sqlite3_close(db);
    return look;
}

bool PrefsStore::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error, Failure& failure) {
    int rc;
    failure = Failure::None;
    sqlite3* db = openChecked(from, error, rc);
    if (!db) {
        failure = classify(rc) == Failure::Damaged ? Failure::Damaged : Failure::Unavailable;
        return false;
    }
    rc = vacuumInto(db, to, error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) failure = Failure::Unavailable;
    return rc == SQLITE_OK;
}

PrefsStore::~PrefsStore() {
    if (db_ && pendingCount() > 0) {
        const std::size_t count = pendingCount();
        if (readOnly_) {
            Log::Warning(std::to_string(count) +
                         " changes to the preferences were not saved: " + file_.string() + " is read-only");
        } else if (!flushPending()) {
            Log::Error(std::to_string(count) + " changes to the preferences could not be saved to " +
                       file_.string() + ": " + lastError(db_));
        } else {
            noteSaved();
        }
    }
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

int PrefsStore::step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? rc : sqlite3_extended_errcode(db_);
}

int PrefsStore::writeRow(std::string_view key, const PrefValue& value) {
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
    return rc == SQLITE_OK ? step(statement) : sqlite3_extended_errcode(db_);
}

int PrefsStore::removeRow(std::string_view key) {
    int rc = bindText(remove_.get(), 1, key);
    return rc == SQLITE_OK ? step(remove_.get()) : sqlite3_extended_errcode(db_);
}

void PrefsStore::set(std::string_view key, PrefValue value) {
    if (db_) {
        // The usual case writes the one row and keeps nothing aside, allocation-free.
        if (!readOnly_ && pendingCount() == 0) {
            if (writeRow(key, value) != SQLITE_DONE) {
                pending_.insert_or_assign(std::string(key), value);
                noteFailure("preference", key);
            }
        } else {
            if (auto it = pending_.find(key); it != pending_.end()) {
                it->second = value;
            } else {
                pending_.emplace(std::string(key), value);
            }
            if (!readOnly_) {
                if (flushPending()) {
                    noteSaved();
                } else {
                    noteFailure("preference", key);
                }
            }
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
    if (db_) {
        if (!readOnly_ && pendingCount() == 0) {
            if (removeRow(key) != SQLITE_DONE) {
                pending_.insert_or_assign(std::string(key), std::nullopt);
                noteFailure("the deletion of", key);
            }
        } else {
            pending_.insert_or_assign(std::string(key), std::nullopt);
            if (!readOnly_) {
                if (flushPending()) {
                    noteSaved();
                } else {
                    noteFailure("the deletion of", key);
                }
            }
        }
    }
    if (auto it = mirror_.find(key); it != mirror_.end()) mirror_.erase(it);
}

void PrefsStore::clear() {
    if (db_) {
        // Whatever was pending is wiped with the rest.
        pending_.clear();
        pendingClear_ = true;
        if (!readOnly_) {
            if (flushPending()) {
                noteSaved();
            } else {
                noteFailure("the deletion of every preference", {});
            }
        }
    }
    mirror_.clear();
}

bool PrefsStore::flushPending() {
    std::string error;
    if (execute(db_, "BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
    bool ok = !pendingClear_ || step(removeAll_.get()) == SQLITE_DONE;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        ok = (it->second ? writeRow(it->first, *it->second) : removeRow(it->first)) == SQLITE_DONE;
    }
    if (ok) ok = execute(db_, "COMMIT", error) == SQLITE_OK;
    if (!ok) {
        // A failed statement may already have rolled the transaction back; then this one fails too.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    pending_.clear();
    pendingClear_ = false;
    return true;
}

void PrefsStore::noteFailure(std::string_view what, std::string_view key) {
    // One line per run of failures: a full disk would otherwise log on every block broken.
    if (writesFailing_) return;
    writesFailing_ = true;
    std::string subject(what);
    if (!key.empty()) subject += " '" + std::string(key) + "'";
    Log::Error("Could not save " + subject + ": " + lastError(db_) +
               "; keeping changes in memory and trying again with the next one");
}

void PrefsStore::noteSaved() {
    if (!writesFailing_) return;
    writesFailing_ = false;
    Log::Info("Preferences are being saved again; every change kept in memory is in " + file_.string());
}

void PrefsStore::checkpoint() {
    if (!db_ || readOnly_) return;
    if (pendingCount() > 0) {
        if (!flushPending()) return;
        noteSaved();
    }
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
        Log::Warning("Could not move preferences into the main file: " + lastError(db_));
    }
}

bool PrefsStore::writeCopy(const std::filesystem::path& to, std::string& error, Failure& failure) {
    failure = Failure::None;
    if (!db_) {
        error = "the store is in memory";
        failure = Failure::Unavailable;
        return false;
    }
    if (vacuumInto(db_, to, error) != SQLITE_OK) {
        failure = Failure::Unavailable;
        return false;
    }
    return true;
}

}  // namespace dv
