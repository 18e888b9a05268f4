#include "game/frame/GameData.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "game/frame/SceneRegistry.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr const char* kMissionCompletedPrefix = "MissionCompleted_";
constexpr const char* kMissionIndexPrefix = "MissionIndex_";

// The daily counters that the day roll-over pairs with mission flags.
constexpr std::array<const char*, 5> kDailyMissions = {
    "NumberOfDailyDestroBlock", "NumberOfDailyDownBoss", "NumberOfDailyGamePlayed",
    "NumberOfDailyScore",       "NumberOfDailyTurn",
};

}  // namespace

RunState* CurrentRunState() {
    return dv::Engine::exists() ? &SceneRegistry::EngineState<RunState>() : nullptr;
}

CurrencyRefresh::operator bool() const {
    const RunState* state = CurrentRunState();
    return state && state->currencyRefresh;
}

void CurrencyRefresh::operator()(CurrencyKind kind) const {
    RunState* state = CurrentRunState();
    if (!state || !state->currencyRefresh) return;
    // A copy: the refresh may replace the hook while it runs.
    auto refresh = state->currencyRefresh;
    refresh(kind);
}

void CurrencyRefresh::set(const void* owner, std::function<void(CurrencyKind)> refresh) {
    RunState* state = CurrentRunState();
    if (!state) return;
    state->currencyRefresh = std::move(refresh);
    state->currencyRefreshOwner = state->currencyRefresh ? owner : nullptr;
}

void CurrencyRefresh::release(const void* owner) {
    RunState* state = CurrentRunState();
    if (!state || state->currencyRefreshOwner != owner) return;
    state->currencyRefresh = nullptr;
    state->currencyRefreshOwner = nullptr;
}

void CurrencyPref::set(int value) const {
    const int old = get();
    dv::PlayerPrefs::SetInt(key_, value);
    // Widened: a huge jump must not overflow into a negative "gain".
    const std::int64_t gained = static_cast<std::int64_t>(value) - old;
    if (gained >= 1) {
        // The lifetime total stops at the largest int rather than wrapping negative.
        const std::int64_t total = dv::PlayerPrefs::GetInt(lifetimeKey_, 0) + gained;
        dv::PlayerPrefs::SetInt(lifetimeKey_, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
    }
    if (GameData::onCurrencyChanged) GameData::onCurrencyChanged(kind_);
}

std::string GameData::TodayText() {
    return dv::Clock::Now().toDateString();
}

float GameData::PlayerMaxExp() {
    // A stored level below 1 (a damaged or hand-edited record) reads as level 1, so the experience a
    // level needs is never 0 and a level-up chain always ends.
    const int level = std::max(1, static_cast<int>(PlayerLevel));
    // Wraps like the 32-bit arithmetic it is defined by, instead of overflowing (undefined) for a
    // level no player reaches.
    const auto l = static_cast<std::uint32_t>(level);
    return static_cast<float>(static_cast<std::int32_t>(500u * l * (l - 1u) + l));
}

void GameData::SaveData(const RunCounters& run) {
    CountPlay += run.countPlay;
    CountBreakBricks += run.countBreakeBrick;
    CountAllClear += run.countAllClear;
    CountLuckyBonus += run.countLuckyBonus;
    CountHighestCombo += run.countHighestCombo;
}

void GameData::CheckDailyDate() {
    const dv::DateTime today = dv::Clock::Now().date();
    const std::string todayText = today.toDateString();

    bool rollOver = false;
    if (dv::PlayerPrefs::HasKey(LastPlayedDate.key())) {
        // Read with an empty default: a key of another kind reads "" and counts as not a date.
        const std::string lastText = dv::PlayerPrefs::GetString(LastPlayedDate.key(), "");
        const auto last = dv::DateTime::ParseDate(lastText);
        if (!last) {
            // The record only ever writes yyyy-MM-dd; anything else is damage. Rolling over once
            // gives the player today's gift and fresh counters rather than locking them out.
            dv::Log::Warning("LastPlayedDate \"" + lastText +
                             "\" is not a yyyy-MM-dd date; starting a new day");
            rollOver = true;
        } else {
            // Any difference counts, earlier or later: a clock set back rolls over too.
            rollOver = *last != today;
        }
    }

    if (rollOver) {
        NumberOfDailyDestroBlock = 0;
        NumberOfDailyDownBoss = 0;
        NumberOfDailyGamePlayed = 0;
        NumberOfDailyScore = 0;
        NumberOfDailyTurn = 0;
        ReviveToWatchToday = 0;
        PlayGetByAdCount = 0;
        ResetAllMissions();
        Day += 1;
        CanRewardDailyEvent = 1;
    }
    LastPlayedDate = todayText;
}

void GameData::ResetAllMissions() {
    for (const char* mission : kDailyMissions) {
        dv::PlayerPrefs::SetInt(std::string(kMissionCompletedPrefix) + mission, 0);
    }
}

bool GameData::IsMissionCompleted(std::string_view missionName) {
    return PlayerPrefs2::GetBool(std::string(kMissionCompletedPrefix).append(missionName));
}

void GameData::CompleteMission(std::string_view missionName) {
    dv::PlayerPrefs::SetInt(std::string(kMissionCompletedPrefix).append(missionName), 1);
}

int GameData::GetMissionIndex(std::string_view missionName) {
    return dv::PlayerPrefs::GetInt(std::string(kMissionIndexPrefix).append(missionName), 1);
}

void GameData::SetMissionIndex(std::string_view missionName, int value) {
    dv::PlayerPrefs::SetInt(std::string(kMissionIndexPrefix).append(missionName), value);
}

std::string GameData::ballKey(int characterId) {
    return "ball " + std::to_string(characterId);
}

std::string GameData::characterLevelKey(int characterId) {
    return "characterLevel " + std::to_string(characterId);
}

std::string GameData::iconUnlockKey(int iconNumber) {
    return "Icon_Unlock" + std::to_string(iconNumber);
}

bool GameData::isBallOwned(int characterId) {
    return PlayerPrefs2::GetBool(ballKey(characterId));
}

void GameData::setBallOwned(int characterId, bool owned) {
    PlayerPrefs2::SetBool(ballKey(characterId), owned);
}

int GameData::characterLevel(int characterId) {
    return dv::PlayerPrefs::GetInt(characterLevelKey(characterId), 1);
}

void GameData::setCharacterLevel(int characterId, int level) {
    dv::PlayerPrefs::SetInt(characterLevelKey(characterId), level);
}

bool GameData::isIconUnlocked(int iconNumber) {
    return PlayerPrefs2::GetBool(iconUnlockKey(iconNumber));
}

void GameData::setIconUnlocked(int iconNumber, bool unlocked) {
    PlayerPrefs2::SetBool(iconUnlockKey(iconNumber), unlocked);
}
