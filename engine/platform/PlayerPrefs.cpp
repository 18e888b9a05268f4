#include "engine/platform/PlayerPrefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/PrefsStore.hpp"
#include "engine/platform/PrefsStoreRecovery.hpp"

#include <memory>

namespace dv {

namespace {

struct PrefsState {
    std::unique_ptr<PrefsStore> store;
    std::filesystem::path path;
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

template <typename T>
const T* lookup(std::string_view key) {
    const PrefValue* value = store().find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dir) {
    Close();
    auto& s = state();
    s.store = PrefsStoreRecovery::Open(dir);
    if (!s.store) {
        Log::Error("Preferences in " + dir.string() + " are unavailable; keeping them in memory only");
        s.store = PrefsStore::InMemory();
        return false;
    }
    s.path = dir / PrefsStoreRecovery::kStoreName;
    return true;
}

void PlayerPrefs::Close() {
    auto& s = state();
    s.store.reset();
    s.path.clear();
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
    return store().find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    store().erase(key);
}

void PlayerPrefs::DeleteAll() {
    store().clear();
}

void PlayerPrefs::Save() {
    store().checkpoint();
}

std::filesystem::path PlayerPrefs::StorePath() {
    return state().path;
}

}  // namespace dv
