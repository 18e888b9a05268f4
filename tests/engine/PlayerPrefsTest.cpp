/*
 * Checks the preference store from plain reads and writes up to recovery from damage, killed
 * starts, full disks, read-only folders and a second running copy. Each test gets its own
 * temporary folder, and PlayerPrefs is one store shared by the process, so it is closed before and
 * after each test. Damage tests close the store, alter its files directly, open it again and then
 * look at the values, the log and the files left in the folder. Cases that must die, drop rights
 * or act as another copy run in a forked child, whose wait status carries the result back.
 */
#include "engine/platform/PlayerPrefs.hpp"

#include "FailingVfs.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataFolderLock.hpp"
#include "engine/platform/PrefsStoreRecovery.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace dv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so compare against content known not to
// be empty when existence matters.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next step opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// mt19937 gives the same sequence for the same seed on every platform, so a test can build the
// damaged bytes again later instead of keeping them.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A store left open by an earlier test would otherwise stay in use here, and the tests
        // that start without Open would not begin closed.
        PlayerPrefs::Close();
        std::string pattern = (fs::temp_directory_path() / "dv-prefs-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer, and pattern holds
        // the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        PlayerPrefs::Close();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A failed ASSERT leaves only this helper; the calling test records the failure and carries
    // on.
    void open() { ASSERT_TRUE(PlayerPrefs::Open(dir_)); }
    void reopen() {
        PlayerPrefs::Close();
        open();
    }

    // Built from dir_, not from the store now open, so it still names the first folder after a
    // test has opened another one.
    fs::path store() const { return dir_ / "prefs.db"; }
    fs::path backup() const { return dir_ / "prefs.db.bak"; }

    // The store files set aside as damaged (their -wal and -shm companions not included).
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
};

TEST_F(PlayerPrefsTest, EveryKindRoundTripsInTheSessionAndAfterReopening) {
    open();
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0},
        {"negative", -17},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
    };
    // These are values that a detour through decimal text or a plain comparison could lose: the
    // sign of zero, the smallest denormal and a NaN with its own payload bits.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", -std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"nan", std::bit_cast<float>(0x7fc01234u)},
    };
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"word", "Dragon"},
        {"long", std::string(100000, 'x') + "end"},
    };
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);
    for (const auto& [key, value] : floats) PlayerPrefs::SetFloat(key, value);
    for (const auto& [key, value] : strings) PlayerPrefs::SetString(key, value);
    // A default-constructed view has no data pointer at all; it is still the key "", not a missing one.
    PlayerPrefs::SetInt(std::string_view{}, 5);

    // The first pass reads what this session wrote, and the reopen at its end makes the second
    // pass read what reached the disk.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in the session" : "after reopening");
        // 99, 9.0f and "?" are not among the stored values, so a key that was lost shows up as a
        // mismatch.
        for (const auto& [key, value] : ints) EXPECT_EQ(PlayerPrefs::GetInt(key, 99), value) << key;
        for (const auto& [key, value] : floats) {
            // Bits are compared because NaN never equals itself and -0.0f equals 0.0f, so a float
            // comparison would fail on the first and miss a lost sign on the second.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat(key, 9.0f)),
                      std::bit_cast<std::uint32_t>(value))
                << key;
        }
        for (const auto& [key, value] : strings) EXPECT_EQ(PlayerPrefs::GetString(key, "?"), value) << key;
        EXPECT_EQ(PlayerPrefs::GetInt(""), 5);
        reopen();
    }
}

// The bad integers lie one step outside the range: 2147483648 is the int32 maximum plus 1,
// -2147483649 the minimum minus 1, and 4294967296 needs 33 bits where a float has 32.
TEST_F(PlayerPrefsTest, RowsThatDoNotFitTheirKindReadAsTheDefault) {
    open();
    PlayerPrefs::SetInt("kept", 7);
    // Closed first so that the direct SQLite connection has the file to itself, and closed again
    // below before the store returns.
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
    // Kinds 0 int, 1 float (its bits), 2 text, as the store writes them; these were edited by hand.
    const char* rows =
        "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES"
        "('int too big', 0, 2147483648, NULL, NULL),"
        "('int too small', 0, -2147483649, NULL, NULL),"
        "('int as text', 0, NULL, NULL, '12'),"
        "('float bits negative', 1, -1, NULL, NULL),"
        "('float bits too wide', 1, 4294967296, NULL, NULL),"
        "('text missing', 2, NULL, NULL, NULL),"
        "('unknown kind', 9, 5, NULL, 'x'),"
        "('int at the edge', 0, -2147483648, NULL, NULL)";
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    open();
    EXPECT_EQ(PlayerPrefs::GetInt("kept", 0), 7);
    // The exact minimum is still a valid int, so a range check that is off by one fails here.
    EXPECT_EQ(PlayerPrefs::GetInt("int at the edge", 0), std::numeric_limits<std::int32_t>::min());
    for (const char* key : {"int too big", "int too small", "int as text", "unknown kind"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key, -5), -5) << key;
    }
    for (const char* key : {"float bits negative", "float bits too wide"}) {
        EXPECT_EQ(PlayerPrefs::GetFloat(key, 0.5f), 0.5f) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetString("text missing", "none"), "none");
    // This row carries both an integer and a text, so a reader that ignored the kind would have
    // something to return for either getter.
    EXPECT_EQ(PlayerPrefs::GetString("unknown kind", "none"), "none");
}

TEST_F(PlayerPrefsTest, MissingKeysAnswerTheirDefaults) {
    open();
    EXPECT_FALSE(PlayerPrefs::HasKey("Score"));
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Score", -5), -5);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Name", "Guest"), "Guest");
}

// Nothing is converted between kinds: the text "12" does not read as the int 12, nor the int 12 as
// 12.0f.
TEST_F(PlayerPrefsTest, ReadingAKeyAsAnotherKindAnswersTheDefault) {
    open();
    PlayerPrefs::SetString("text", "12");
    PlayerPrefs::SetInt("number", 12);
    PlayerPrefs::SetFloat("real", 1.5f);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in the session" : "after reopening");
        EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("text", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("number", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetFloat("number", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("real", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("real", "d"), "d");
        reopen();
    }
}

// A key holds one value of one kind. After the int 3 is overwritten by "three", asking for an int
// gives the default and not the old 3.
TEST_F(PlayerPrefsTest, WritingAKeyAsAnotherKindReplacesIt) {
    open();
    PlayerPrefs::SetInt("slot", 3);
    PlayerPrefs::SetString("slot", "three");
    PlayerPrefs::SetFloat("other", 2.0f);
    PlayerPrefs::SetInt("other", 2);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in the session" : "after reopening");
        EXPECT_EQ(PlayerPrefs::GetInt("slot", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("slot"), "three");
        EXPECT_EQ(PlayerPrefs::GetFloat("other", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("other"), 2);
        reopen();
    }
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeletedAfterReopening) {
    open();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set must do no harm to the others.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Written right after DeleteAll, so a deletion that reached the file late or out of order
    // would take this key with it.
    PlayerPrefs::SetInt("c", 3);
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

// The entries hold quotes, SQL statements and "?1", which SQLite reads as a parameter marker.
// Pasted into statement text they would change its meaning, so they have to come back as plain
// data.
TEST_F(PlayerPrefsTest, QuotedAndUnicodeKeysAndValuesAreStoredAsWritten) {
    open();
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"it's", "o'clock"},
        {"\"double\"", "\"quoted\""},
        {"`tick`", "`tock`"},
        {"'; DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
        {"?1", "?2"},
        {"점수", "드래곤 발리"},
        {"🐉 dragon", "🔥🏐"},
    };
    // Stays readable only if neither the DROP nor the DELETE hidden in the entries was carried
    // out.
    PlayerPrefs::SetInt("sentinel", 7);
    for (const auto& [key, value] : entries) PlayerPrefs::SetString(key, value);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in the session" : "after reopening");
        for (const auto& [key, value] : entries) EXPECT_EQ(PlayerPrefs::GetString(key), value) << key;
        EXPECT_EQ(PlayerPrefs::GetInt("sentinel"), 7);
        // "it" is what would be left of the key "it's" if it were cut at its quote.
        EXPECT_FALSE(PlayerPrefs::HasKey("it"));
        reopen();
    }
    PlayerPrefs::DeleteKey("'; DROP TABLE prefs; --");
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("'; DROP TABLE prefs; --"));
    EXPECT_EQ(PlayerPrefs::GetString("점수"), "드래곤 발리");
}

TEST_F(PlayerPrefsTest, SaveLeavesEveryWriteInTheMainFile) {
    open();
    PlayerPrefs::SetInt("Score", 4200);
    PlayerPrefs::SetString("Name", "Mina");
    PlayerPrefs::Save();
    // Copy the main file alone, as if the write-ahead log had been lost.
    const fs::path copy = dir_ / "copy";
    fs::create_directories(copy);
    // Copied while the store is still open. SQLite moves the log into the main file when the last
    // connection closes, so copying after Close would pass even if Save did nothing.
    fs::copy_file(store(), copy / "prefs.db");
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(copy));
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 4200);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mina");
}

TEST_F(PlayerPrefsTest, OpeningAnotherFolderSwitchesStores) {
    const fs::path other = dir_ / "other";
    open();
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::StorePath(), store());
    PlayerPrefs::SetInt("where", 1);
    // Opens a second folder without a Close, and the folder does not exist yet, so Open has to
    // create it and let go of the first store.
    ASSERT_TRUE(PlayerPrefs::Open(other));
    EXPECT_EQ(PlayerPrefs::StorePath(), other / "prefs.db");
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    // Going back finds 1 and not 2, so the two folders share no values.
    open();
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::StorePath().empty());
}

// Two writes, a read and a Save give one warning between them, and none of them makes the store
// count as open.
TEST_F(PlayerPrefsTest, UseBeforeOpenWorksInMemoryAndWarnsOnce) {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("early", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 5);
    PlayerPrefs::SetFloat("early2", 0.5f);
    PlayerPrefs::Save();
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "before Open"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());

    open();
    // Values set before Open are dropped, not merged into the store on disk.
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeMadeLeavesAWorkingStoreInMemory) {
    // A regular file cannot have children, so creating the folder beneath it fails whatever rights
    // the user has.
    writeFile(dir_ / "plain-file", "not a folder");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "plain-file" / "data"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_GE(log.count(LogLevel::Error), 1);
    PlayerPrefs::SetString("Name", "Mina");
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mina");
}

// The child reports an index through the pipe only after SetInt has returned, so each index the
// parent reads stands for a write the caller was told is done. SIGKILL leaves no chance for Save
// or Close, so SetInt alone must have made the value durable against the death of the process.
TEST_F(PlayerPrefsTest, WritesAcknowledgedBeforeAKillSurviveIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Far more writes than the 300 that trigger the kill, so the child should still be busy when
    // the signal arrives.
    constexpr int kBurst = 1000000;
    constexpr int kKillAfter = 300;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PlayerPrefs::Open(dir_);
        for (int i = 0; i < kBurst; ++i) {
            PlayerPrefs::SetInt("burst" + std::to_string(i), i * 3);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    // The parent gives up its own write end; otherwise read would never see the end of the pipe
    // once the child is gone.
    close(fds[1]);
    std::set<int> acknowledged;
    int index;
    while (read(fds[0], &index, sizeof index) == sizeof index) {
        acknowledged.insert(index);
        // Each index is new, so the size equals 300 just once and one signal is sent. Reading goes
        // on to collect what was already in the pipe, so more than 300 may be acknowledged.
        if (acknowledged.size() == kKillAfter) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before the kill";
    ASSERT_GE(acknowledged.size(), std::size_t{kKillAfter});

    LogCapture log;
    open();
    // A log left by a killed process is a normal start, not damage.
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    for (int i : acknowledged) {
        ASSERT_EQ(PlayerPrefs::GetInt("burst" + std::to_string(i), -1), i * 3) << "acknowledged write " << i;
    }
}

// Damage done to a closed store file that held real data.
enum class Damage { Garbage, CutInHalf, ZeroLength };

// Runs with each kind of damage, and the bool says whether a good backup exists when the damage
// happens.
class DamagedPlayerPrefsTest : public PlayerPrefsTest,
                               public ::testing::WithParamInterface<std::tuple<Damage, bool>> {
  protected:
    // Enough rows to span many pages, so a cut loses part of the table.
    void fillStore() {
        open();
        PlayerPrefs::SetInt("Coin", 1234);
        PlayerPrefs::SetString("Name", "Mina");
        // 400 values of 64 characters are 25,600 bytes before keys and overhead, so half the file
        // cannot hold them all.
        for (int i = 0; i < 400; ++i)
            PlayerPrefs::SetString("filler" + std::to_string(i), std::string(64, 'f'));
        PlayerPrefs::Close();
    }

    void damage(Damage kind) {
        if (kind == Damage::ZeroLength) {
            // `: > prefs.db`, or a copy that failed on a full disk.
            writeFile(store(), "");
            // Returns before a log is planted, which is why the test expects a "-wal" companion
            // only for the other two kinds.
            return;
        }
        if (kind == Damage::Garbage) {
            writeFile(store(), randomBytes(16384, 7));
        } else {
            fs::resize_file(store(), fs::file_size(store()) / 2);
        }
        // A log left beside the broken file must travel with it, not be replayed into a replacement.
        writeFile(dir_ / "prefs.db-wal", randomBytes(4096, 11));
    }
};

TEST_P(DamagedPlayerPrefsTest, ADamagedStoreIsKeptAsideAndTheGameGetsAWorkingStore) {
    const auto [kind, withBackup] = GetParam();
    fillStore();
    if (withBackup) {
        // Each good start backs the store up.
        open();
        PlayerPrefs::Close();
    } else {
        // Removed explicitly, so the case does not depend on whether fillStore's own start left a
        // backup.
        fs::remove(backup());
    }
    damage(kind);
    // Read before Open moves the file away, to prove later that the copy kept aside is the damaged
    // file bit for bit.
    const std::string damagedBytes = readFile(store());

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_TRUE(PlayerPrefs::IsOpen());

    // An empty file with nothing else holding a record is simply a new store.
    const bool isDamage = kind != Damage::ZeroLength || withBackup;
    auto aside = setAside();
    // Of the six combinations only the empty file without a backup counts as a new store. An empty
    // file beside a backup is a loss, so it is set aside like the others.
    ASSERT_EQ(aside.size(), isDamage ? 1u : 0u);
    if (isDamage) {
        EXPECT_EQ(readFile(aside[0]), damagedBytes);
        if (kind != Damage::ZeroLength) {
            EXPECT_TRUE(fs::exists(aside[0].string() + "-wal"));
        }
        bool named = false;
        for (const auto& entry : log.entries()) {
            // Both paths have to stand in the same error entry, so that one log line tells a user
            // what happened and where the old file went.
            named |= entry.level == LogLevel::Error &&
                     entry.message.find(store().string()) != std::string::npos &&
                     entry.message.find(aside[0].string()) != std::string::npos;
        }
        EXPECT_TRUE(named) << "no error names both " << store() << " and " << aside[0];
    }

    if (withBackup) {
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mina");
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Restored preferences from " + backup().string()));
    } else {
        EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
        EXPECT_FALSE(log.contains("Restored"));
    }

    // The replacement must be a lasting store: a new value survives another start, and that start
    // sets nothing more aside.
    PlayerPrefs::SetInt("afterRecovery", 5);
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("afterRecovery"), 5);
    if (withBackup) {
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
    }
    EXPECT_EQ(setAside().size(), isDamage ? 1u : 0u);
}

// With no prefix, three kinds times two backup states give names such as GarbageWithBackup and
// ZeroLengthWithoutBackup.
INSTANTIATE_TEST_SUITE_P(, DamagedPlayerPrefsTest,
                         ::testing::Combine(::testing::Values(Damage::Garbage, Damage::CutInHalf,
                                                              Damage::ZeroLength),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             const Damage kind = std::get<0>(info.param);
                             std::string name = kind == Damage::Garbage     ? "Garbage"
                                                : kind == Damage::CutInHalf ? "CutInHalf"
                                                                            : "ZeroLength";
                             return name + (std::get<1>(info.param) ? "WithBackup" : "WithoutBackup");
                         });

// A backup is worth restoring only if it opens and holds at least one key. Otherwise the store
// starts empty and the log gives the reason: a zero-length backup and a valid one without keys
// both report "it holds no keys".
TEST_F(PlayerPrefsTest, ADamagedStoreWithAnUnusableBackupStartsFreshAndSaysWhy) {
    struct Case {
        const char* name;
        std::string backupBytes;  // empty: a zero-length backup
        const char* reason;
    };
    // A store with no keys, as a fresh install writes it.
    std::string emptyStore;
    {
        const fs::path other = dir_ / "empty";
        ASSERT_TRUE(PlayerPrefs::Open(other));
        PlayerPrefs::Close();
        // Read after Close, when SQLite has folded its log into the main file, so these bytes
        // alone form a complete store.
        emptyStore = readFile(other / "prefs.db");
        fs::remove_all(other);
    }
    const std::vector<Case> cases = {
        {"damaged backup", randomBytes(8192, 5), "file is not a database"},
        {"zero-length backup", "", "it holds no keys"},
        {"backup without keys", emptyStore, "it holds no keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        // Each case begins with an empty folder; a file set aside by the case before would spoil
        // the count of 1 below.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        writeFile(store(), randomBytes(8192, 3));
        writeFile(backup(), c.backupBytes);
        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(setAside().size(), 1u);
        EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
        EXPECT_FALSE(log.contains("Restored"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Starting a fresh preference store")) << c.name;
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.reason));
        // The fresh store has to accept and keep values, not merely open.
        PlayerPrefs::SetInt("Coin", 9);
        reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 9);
    }
}

TEST_F(PlayerPrefsTest, StoresThatBreakTwiceInARowAreBothKept) {
    // The second break follows the first within moments, so the names given to files set aside
    // must differ even then, or the first would be overwritten.
    for (unsigned seed : {21u, 22u}) {
        PlayerPrefs::Close();
        writeFile(store(), randomBytes(8192, seed));
        open();
    }
    auto aside = setAside();
    ASSERT_EQ(aside.size(), 2u);
    // Collected into a set because directory iteration has no defined order.
    std::set<std::string> contents = {readFile(aside[0]), readFile(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{randomBytes(8192, 21), randomBytes(8192, 22)}));
}

TEST_F(PlayerPrefsTest, AMissingStoreComesBackFromItsBackup) {
    open();
    PlayerPrefs::SetInt("Coin", 77);
    // This second start is what copies the store, now holding Coin, to the backup; the removal
    // below then leaves the backup as the only record.
    reopen();
    PlayerPrefs::Close();
    fs::remove(store());
    LogCapture log;
    open();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 77);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Restored preferences from " + backup().string()));
}

// The files kept aside under a prefix ("prefs.db.broken-", "prefs.db.bak.kept-"), companions left out.
std::vector<fs::path> keptFiles(const fs::path& dir, const std::string& prefix) {
    // Works like setAside but for any prefix, so it can also count backups that were kept.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Every file in the folder with its size and a hash of its bytes, to show that a start changed nothing.
std::map<std::string, std::string> folderBytes(const fs::path& dir) {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A start may rewrite the shared-memory index and the lock file without touching a
        // preference, so comparing them would report a change where no data changed.
        if (name == "prefs.db-shm" || name == DataFolderLock::kFileName) continue;
        const std::string content = readFile(entry.path());
        // SQLite may leave an empty log behind; it holds nothing.
        if (name.ends_with("-wal") && content.empty()) continue;
        bytes[name] = std::to_string(content.size()) + " bytes, hash " +
                      std::to_string(std::hash<std::string>{}(content));
    }
    return bytes;
}

// Runs body in a child process and answers its exit status; the child's own failures fail it.
template <typename Body>
int inChild(Body&& body) {
    // Unwritten output would be copied into the child by fork and printed twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        body();
        std::fflush(nullptr);
        // The child inherits the parent's test state, so a failure recorded before the fork also
        // gives 1. _exit skips exit handlers and destructors, which belong to the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // This is the raw wait status, to be taken apart with WIFEXITED, WEXITSTATUS or WIFSIGNALED;
    // it is not the exit code itself.
    return status;
}

TEST_F(PlayerPrefsTest, AnEmptyStoreComesBackFromTheNewestHealthyFileKeptAside) {
    // A record set aside by mistake (here: copied there), with neither store nor backup holding it.
    open();
    PlayerPrefs::SetInt("Coin", 55);
    PlayerPrefs::Close();
    // The name matches the prefix used for damaged stores, so recovery finds a healthy file among
    // those. With the backup removed and the store empty, it is the only place that still holds
    // Coin.
    fs::rename(store(), dir_ / "prefs.db.broken-20240101T000000Z");
    fs::remove(backup());
    writeFile(store(), "");
    LogCapture log;
    open();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 55);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Restored preferences from " +
                                                    (dir_ / "prefs.db.broken-20240101T000000Z").string()));
}

// The store on disk wins even when it holds less, but the fuller backup is renamed and not
// overwritten. Here the backup has three keys and the store put back has one.
TEST_F(PlayerPrefsTest, ABackupIsNeverReplacedByAStoreWithFewerKeys) {
    open();
    for (const char* key : {"Coin", "Gem", "Book"}) PlayerPrefs::SetInt(key, 7);
    reopen();
    PlayerPrefs::Close();
    const std::string fullBackup = readFile(backup());
    // A store that lost keys some other way than damage, e.g. an older copy put back by hand.
    const fs::path other = dir_ / "other";
    ASSERT_TRUE(PlayerPrefs::Open(other));
    PlayerPrefs::SetInt("Coin", 1);
    PlayerPrefs::Close();
    fs::copy_file(other / "prefs.db", store(), fs::copy_options::overwrite_existing);
    fs::remove_all(other);

    LogCapture log;
    open();
    // 1 comes from the store that was put back; 7 would mean the backup had been restored over it.
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
    auto kept = keptFiles(dir_, "prefs.db.bak.kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), fullBackup);
    EXPECT_TRUE(log.contains(LogLevel::Warning, kept[0].string()));
    // The backup now follows the store; a second start keeps nothing more.
    reopen();
    EXPECT_EQ(keptFiles(dir_, "prefs.db.bak.kept-").size(), 1u);
}

// An emptied store is still a valid one. Unlike a zero-length or missing file, it must not trigger
// a restore, although the backup still held Coin at the time of the deletion.
TEST_F(PlayerPrefsTest, DeletingEverythingOnPurposeIsNotTakenBackFromTheBackup) {
    open();
    PlayerPrefs::SetInt("Coin", 3);
    reopen();
    PlayerPrefs::DeleteAll();
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
    EXPECT_TRUE(setAside().empty());
}

// A start killed between two steps of a restore or a backup: the next start still has the record.
struct KillCase {
    const char* scenario;  // "damaged" (a restore from the backup) or "fewer" (a store behind its backup)
    // Has to match the text recovery passes to its step hook exactly.
    const char* step;
};

// Set before the fork, so the child has its own copy, and global so that the hook can read it
// without a capture.
const char* gKillAt = nullptr;

class KilledStartTest : public PlayerPrefsTest, public ::testing::WithParamInterface<KillCase> {};

// Prepares a folder that needs recovery, lets a child die at one chosen step, then starts normally
// in the parent. Whatever the step, the second start must finish the work without losing a value
// or a file kept aside.
TEST_P(KilledStartTest, TheNextStartHasTheWholeRecord) {
    const KillCase c = GetParam();
    open();
    PlayerPrefs::SetInt("Coin", 1234);
    PlayerPrefs::SetString("Name", "Mina");
    reopen();  // backs the store up
    PlayerPrefs::Close();
    const std::string goodBackup = readFile(backup());
    std::string damagedBytes;
    if (std::string_view(c.scenario) == "damaged") {
        damagedBytes = randomBytes(16384, 9);
        writeFile(store(), damagedBytes);
    } else {
        // Builds a valid store with Coin alone, while the backup holds Coin and Name, so the next
        // start meets a store with fewer keys than its backup.
        const fs::path other = dir_ / "other";
        ASSERT_TRUE(PlayerPrefs::Open(other));
        PlayerPrefs::SetInt("Coin", 1234);
        PlayerPrefs::Close();
        fs::copy_file(other / "prefs.db", store(), fs::copy_options::overwrite_existing);
        fs::remove_all(other);
    }

    gKillAt = c.step;
    const int status = inChild([&] {
        // Installed inside the child, so the parent's later start runs without it.
        PrefsStoreRecovery::setStepHookForTests([](std::string_view step) {
            // Comparing a string_view with a char pointer compares the text. SIGKILL cannot be
            // caught, so nothing is tidied up after the step.
            if (step == gKillAt) raise(SIGKILL);
        });
        PlayerPrefs::Open(dir_);
    });
    // A step name that is never reached lets the child exit normally, which would make the case
    // prove nothing, so that fails here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the start never reached " << c.step;

    LogCapture log;
    open();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
    if (!damagedBytes.empty()) {
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mina");
        auto aside = setAside();
        // Exactly one file, even when the first start had already moved the store: the second
        // start must not set aside a half-finished replacement as well.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), damagedBytes);
    } else {
        // The fuller backup is still there, as the backup or kept beside it.
        std::vector<fs::path> copies = keptFiles(dir_, "prefs.db.bak.kept-");
        // Where the fuller copy ends up depends on the step reached, so any of these places will
        // do, as long as one holds the same bytes.
        copies.push_back(backup());
        bool found = false;
        for (const auto& copy : copies) found |= readFile(copy) == goodBackup;
        EXPECT_TRUE(found);
    }
    // A temporary copy left by the killed start must be gone after the next one, whether it was
    // finished or thrown away.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.restore.tmp"));
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.bak.tmp"));
}

// Six steps for a damaged store, which is set aside, restored and then backed up again, and three
// for a store behind its backup.
INSTANTIATE_TEST_SUITE_P(
    , KilledStartTest,
    ::testing::Values(KillCase{"damaged", "log kept aside"}, KillCase{"damaged", "store kept aside"},
                      KillCase{"damaged", "restore copied"}, KillCase{"damaged", "restore renamed"},
                      KillCase{"damaged", "backup copied"}, KillCase{"damaged", "backup renamed"},
                      KillCase{"fewer", "backup copied"}, KillCase{"fewer", "old backup kept"},
                      KillCase{"fewer", "backup renamed"}),
    [](const auto& info) {
        std::string name = std::string(info.param.scenario) + "_" + info.param.step;
        // gtest allows no spaces in test names, so "damaged" with "log kept aside" becomes
        // damaged_log_kept_aside.
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

// A full disk: every write SQLite makes fails with SQLITE_FULL, as on a real one.
class FullDiskTest : public PlayerPrefsTest {
  protected:
    // The base class closes any open store first, so each store opened by the test goes through
    // the failing file layer.
    void SetUp() override {
        PlayerPrefsTest::SetUp();
        testing::FailingVfs::Install();
    }
    void TearDown() override {
        testing::FailingVfs::Uninstall();
        PlayerPrefsTest::TearDown();
    }
    void fillAndClose() {
        open();
        PlayerPrefs::SetInt("Coin", 1234);
        PlayerPrefs::SetString("Name", "Mina");
        // The second start writes the backup while there is still room, so the tests begin with a
        // store and a backup that agree.
        reopen();
        PlayerPrefs::Close();
    }
};

// Changes that cannot be written are held in memory and counted by key. The next write that
// succeeds carries them along, so no retry call is needed.
TEST_F(FullDiskTest, WritesThatFailStayPendingAndReachTheFileOnceThereIsRoom) {
    open();
    PlayerPrefs::SetInt("Coin", 1);
    LogCapture log;
    testing::FailingVfs::SetFull(true);
    PlayerPrefs::SetInt("Coin", 2);
    PlayerPrefs::SetString("Name", "Mina");
    PlayerPrefs::DeleteKey("Gone");
    PlayerPrefs::Save();
    EXPECT_GT(testing::FailingVfs::refused(), 0);
    // Three changes and a Save all fail, yet the log gets one error for the whole outage, not one
    // per attempt.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_FALSE(log.contains("saved again"));
    // Coin, Name and Gone: a deletion waits like a write, even for a key that never existed.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 3u);
    // The session reads what it wrote.
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 2);

    testing::FailingVfs::SetFull(false);
    // This write finds room and takes the three waiting changes with it, so nothing is pending
    // afterwards and the recovery is logged once.
    PlayerPrefs::SetInt("Gem", 3);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
    EXPECT_EQ(log.count("saved again"), 1);

    // Straight from the file, as a killed game would find it.
    const fs::path copy = dir_ / "copy";
    fs::create_directories(copy);
    PlayerPrefs::Save();
    fs::copy_file(store(), copy / "prefs.db");
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(copy));
    // 1 was written before the disk filled up, so reading 2 proves that the delayed change
    // replaced it in the file.
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mina");
    EXPECT_EQ(PlayerPrefs::GetInt("Gem"), 3);
}

TEST_F(FullDiskTest, AFullDiskAtOpenLeavesTheStoreWhereItIsAndPlaysOnIt) {
    fillAndClose();
    const auto before = folderBytes(dir_);
    testing::FailingVfs::SetFull(true);
    {
        LogCapture log;
        // The answer of Open is not checked here; what counts is that the values can be read and
        // that CanSave reports false.
        PlayerPrefs::Open(dir_);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
        EXPECT_FALSE(PlayerPrefs::CanSave());
        // A disk without room must not be mistaken for a broken store, which would move a healthy
        // file aside.
        EXPECT_FALSE(log.contains("damaged"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "changes cannot be saved"));
        PlayerPrefs::SetInt("Coin", 5);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5);
        PlayerPrefs::Close();
    }
    // The 5 lived only in memory and Close dropped it, so the folder is unchanged and the next
    // start reads 1234 again.
    EXPECT_EQ(folderBytes(dir_), before);
    testing::FailingVfs::SetFull(false);
    open();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
    EXPECT_TRUE(setAside().empty());
}

// Setting the damaged file aside succeeds, but copying the backup into place does not. The session
// then reads from the backup, and the restore is left for a start that has room.
TEST_F(FullDiskTest, AFullDiskDuringARestorePlaysOnTheBackupAndRestoresAtTheNextStart) {
    fillAndClose();
    writeFile(store(), randomBytes(8192, 4));
    testing::FailingVfs::SetFull(true);
    {
        LogCapture log;
        PlayerPrefs::Open(dir_);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
        EXPECT_FALSE(PlayerPrefs::CanSave());
        EXPECT_FALSE(log.contains("Restored"));
        PlayerPrefs::Close();
    }
    EXPECT_EQ(setAside().size(), 1u);
    // No half-written store may remain, because the next start would take it for the real one. A
    // missing store with a backup beside it is what makes that start restore.
    EXPECT_FALSE(fs::exists(store()));
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.restore.tmp"));

    testing::FailingVfs::SetFull(false);
    LogCapture log;
    open();
    EXPECT_TRUE(PlayerPrefs::CanSave());
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mina");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Restored preferences"));
}

TEST_F(PlayerPrefsTest, AReadOnlyFolderIsReadAndPlayedOnWithoutSaving) {
    open();
    PlayerPrefs::SetInt("Coin", 1234);
    reopen();
    PlayerPrefs::Close();
    const auto before = folderBytes(dir_);
    // Mode 0555 still allows listing and reading but no new files, so neither a log nor a lock
    // file can be created.
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    // Runs in a child because giving up root cannot be undone. The group is changed before the
    // user, since after setuid the process would no longer be allowed to change it.
    const int status = inChild([&] {
        // Root reads and writes through any mode bits; a player does not.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            ADD_FAILURE() << "could not drop root for the read-only folder";
            return;
        }
        LogCapture log;
        PlayerPrefs::Open(dir_);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
        EXPECT_FALSE(PlayerPrefs::CanSave());
        EXPECT_FALSE(log.contains("damaged"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "changes cannot be saved"));
        PlayerPrefs::SetInt("Coin", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
        PlayerPrefs::Close();
    });
    // Write permission is given back first, since both the later open and the removal in TearDown
    // need it.
    chmod(dir_.c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Neither the attempt to open nor the change to 1 may have left a trace in the folder.
    EXPECT_EQ(folderBytes(dir_), before);
    open();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1234);
}

// The parent keeps the store open while a child plays the second copy. The child must be refused
// and told who holds the folder, and neither its write nor its Close may disturb the parent's
// store.
TEST_F(PlayerPrefsTest, ASecondCopyOnTheSameFolderIsRefusedAndTouchesNothing) {
    open();
    PlayerPrefs::SetInt("Coin", 10);
    // Brings Coin into the main file first, so the byte comparison below covers a store that holds
    // the value.
    PlayerPrefs::Save();
    const auto before = readFile(store());
    const int status = inChild([&] {
        EXPECT_FALSE(PlayerPrefs::Open(dir_));
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        // In the child, getppid is the test process that holds the folder, so its number has to
        // appear in the text.
        EXPECT_NE(PlayerPrefs::InUseBy().find(std::to_string(getppid())), std::string::npos)
            << PlayerPrefs::InUseBy();
        // The refused copy's changes stay in its memory.
        PlayerPrefs::SetInt("Coin", 99);
        PlayerPrefs::Close();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(store()), before);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 10);
    // Shows that the first copy can still write after the refused one has ended; the last child
    // reads this 11 back from disk.
    PlayerPrefs::SetInt("Coin", 11);

    // Once the first copy has closed, the folder is free.
    PlayerPrefs::Close();
    // A new process and not a reopen here, so the folder must really have been released for
    // others.
    const int later = inChild([&] {
        EXPECT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_TRUE(PlayerPrefs::InUseBy().empty());
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 11);
    });
    EXPECT_TRUE(WIFEXITED(later) && WEXITSTATUS(later) == 0);
}

}  // namespace
}  // namespace dv
