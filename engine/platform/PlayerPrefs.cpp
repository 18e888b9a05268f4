/*
 * Keeps one preference store for the whole process behind static calls. Getters and setters reach
 * it through store(), which makes one in memory if none exists yet. Open takes the folder lock
 * first and only then asks PrefsStoreRecovery for a store, falling back to memory if the folder is
 * in use or no store comes back. Status queries read the shared state directly, so asking them
 * creates no store.
 */
#include "engine/platform/PlayerPrefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DataFolderLock.hpp"
#include "engine/platform/PrefsStore.hpp"
#include "engine/platform/PrefsStoreRecovery.hpp"

#include <memory>

namespace dv {

namespace {

// Members are destroyed in reverse order, so at exit without Close the store still goes before the
// lock; keep lock declared above store.
struct PrefsState {
    // Released after the store is closed: another copy may take the folder only once it is written.
    std::unique_ptr<DataFolderLock> lock;
    std::unique_ptr<PrefsStore> store;
    std::filesystem::path path;
    std::filesystem::path dir;
    // Close leaves this alone; Open and OpenInMemory clear it.
    std::string inUseBy;
};

PrefsState& state() {
    static PrefsState instance;
    return instance;
}

// Calls before Open land in a store in memory, so a start-up ordering mistake shows as a warning
// instead of a crash.
PrefsStore& store() {
    auto& s = state();
    if (!s.store) {
        Log::Warning("PlayerPrefs used before Open; keeping preferences in memory only");
        s.store = PrefsStore::InMemory();
    }
    return *s.store;
}

// The pointer leads into the store's own memory and may dangle after the next write or Close, so
// getters copy the value at once.
template <typename T>
const T* lookup(std::string_view key) {
    const PrefValue* value = store().find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dir) {
    // The assignment to s.lock below frees an old lock only after Acquire has run, so it must be
    // gone by now.
    Close();
    auto& s = state();
    s.inUseBy.clear();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    DataFolderLock::Outcome outcome;
    // Holds the holder's name for InUse, but a reason for NotLockable.
    std::string lockError;
    s.lock = DataFolderLock::Acquire(dir, outcome, lockError);
    if (outcome == DataFolderLock::Outcome::InUse) {
        s.inUseBy = lockError;
        Log::Error("The data folder " + dir.string() + " is in use by " + lockError +
                   "; keeping preferences in memory only");
        s.store = PrefsStore::InMemory();
        return false;
    }
    if (outcome == DataFolderLock::Outcome::NotLockable) {
        Log::Warning("Could not lock the data folder (" + lockError + "); opening it unlocked");
    }
    s.store = PrefsStoreRecovery::Open(dir);
    if (!s.store) {
        Log::Error("Preferences in " + dir.string() + " are unavailable; keeping them in memory only");
        s.store = PrefsStore::InMemory();
        return false;
    }
    s.path = dir / PrefsStoreRecovery::kStoreName;
    s.dir = dir;
    return true;
}

void PlayerPrefs::OpenInMemory() {
    Close();
    state().inUseBy.clear();
    state().store = PrefsStore::InMemory();
}

void PlayerPrefs::Close() {
    auto& s = state();
    // Destroying the store writes out pending changes, which must finish while the folder is still
    // locked.
    s.store.reset();
    s.lock.reset();
    s.path.clear();
    s.dir.clear();
}

const std::string& PlayerPrefs::InUseBy() {
    return state().inUseBy;
}

bool PlayerPrefs::CanSave() {
    auto& s = state();
    return s.store && s.store->onDisk() && !s.store->readOnly();
}

std::size_t PlayerPrefs::PendingChanges() {
    auto& s = state();
    // A pending wipe counts as one: a failed DeleteAll, then two failed SetInt calls on different
    // keys, gives 3.
    return s.store ? s.store->pendingCount() : 0;
}

bool PlayerPrefs::IsOpen() {
    auto& s = state();
    return s.store && s.store->onDisk();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto* value = lookup<std::int32_t>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    store().set(key, std::int32_t{value});
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto* value = lookup<float>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    store().set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* value = lookup<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    store().set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    // True for a value of any kind: after SetString("a", "1"), GetInt("a", 7) still answers 7.
    return store().find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    store().erase(key);
}

void PlayerPrefs::DeleteAll() {
    store().clear();
    // A wiped record is what the player asked for: the backup follows, or the next start would bring
    // the old record back as if the empty store were damage.
    auto& s = state();
    // CanSave implies that Open succeeded, so s.dir is set here.
    if (CanSave()) PrefsStoreRecovery::BackUp(*s.store, s.dir, false);
}

void PlayerPrefs::Save() {
    // Does nothing for a store that is in memory or read-only.
    store().checkpoint();
}

std::filesystem::path PlayerPrefs::StorePath() {
    return state().path;
}

}  // namespace dv
