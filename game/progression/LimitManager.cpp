#include "game/progression/LimitManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/frame/Data.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Ticks of 9999-12-31 23:59:59.9999999, the last date a DateTime names.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

bool OnEarlierDate(dv::DateTime recorded, dv::DateTime now) {
    return recorded.date() < now.date();
}

dv::DateTime Damaged(std::string_view key, const std::string& what) {
    dv::Log::Warning(std::string(key) + " holds " + what + ", not a time; reading it as the earliest date");
    return dv::DateTime{};
}

}  // namespace

void LimitManager::StoreTime(std::string_view key, dv::DateTime time) {
    dv::PlayerPrefs::SetString(key, std::to_string(time.ticks));
}

dv::DateTime LimitManager::LoadTime(std::string_view key) {
    if (!dv::PlayerPrefs::HasKey(key)) return dv::DateTime{};
    const std::string text = dv::PlayerPrefs::GetString(key, "");
    if (!text.empty()) {
        std::int64_t ticks = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        if (error != std::errc{} || end != text.data() + text.size() || ticks < 0 || ticks > kMaxTicks) {
            return Damaged(key, "\"" + text + "\"");
        }
        return dv::DateTime::FromTicks(ticks);
    }
    // The older form: milliseconds since 0001-01-01 as a 32-bit float (any other kind reads 0 here,
    // the earliest date, like a missing key). Rounded half to even, as it was written.
    const double milliseconds = dv::PlayerPrefs::GetFloat(key, 0.0f);
    const double ticks = std::nearbyint(milliseconds * TicksPerMillisecond);
    if (!(ticks >= 0.0 && ticks <= static_cast<double>(kMaxTicks))) {
        return Damaged(key, "the float " + std::to_string(milliseconds));
    }
    return dv::DateTime::FromTicks(static_cast<std::int64_t>(ticks));
}

void LimitManager::Awake() {
    LoadPlayData();
    RechargePlaysIfIntervalPassed();
    LoadAdWatchTimes();
}

void LimitManager::LoadPlayData() {
    playCount = dv::PlayerPrefs::GetInt(PlayCountKey, Data::maxPlayCount);
    lastPlayTime = LoadTime(LastPlayTimeKey);
}

void LimitManager::RechargePlaysIfIntervalPassed() {
    const dv::DateTime now = dv::Clock::Now();
    if (lastPlayTime > now) {
        // The clock was set back. Counting the play as used now keeps the wait at four hours at most
        // instead of however far the clock moved.
        dv::Log::Warning("LastPlayTime " + lastPlayTime.toString() +
                         " lies ahead of the clock; counting it as now");
        lastPlayTime = now;
        SavePlayData();
        return;
    }
    const double elapsedHours = dv::SecondsBetween(lastPlayTime, now) / 3600.0;
    if (elapsedHours >= RechargeIntervalHours) {
        playCount = Data::maxPlayCount;
        lastPlayTime = now;
        SavePlayData();
    }
}

void LimitManager::LoadAdWatchTimes() {
    lastAdWatchTime = LoadTime(LastAdWatchTimeKey);
    lastRewardAdWatchTime = LoadTime(LastRewardAdWatchTimeKey);
    lastRewardDailyGiftRareEggAdWatchTime = LoadTime(LastDailyGiftRareEggAdWatchTimeKey);
    lastRewardDailyGiftEpicEggAdWatchTime = LoadTime(LastDailyGiftEpicEggAdWatchTimeKey);
}

bool LimitManager::TryPlayGame() {
    if (playCount < 1) return false;
    playCount -= 1;
    // Every play restarts the interval: the refill counts from the last play used.
    lastPlayTime = dv::Clock::Now();
    SavePlayData();
    return true;
}

void LimitManager::RechargePlayCount(int rechargeAmount) {
    playCount = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(playCount) + rechargeAmount, Data::maxPlayCount));
    SavePlayData();
}

dv::DateTime LimitManager::effectiveLastPlayTime(dv::DateTime now) const {
    return std::min(lastPlayTime, now);
}

LimitManager::TimeSpan LimitManager::GetTimeRemainingToRecharge() const {
    const dv::DateTime now = dv::Clock::Now();
    const dv::DateTime due =
        effectiveLastPlayTime(now).addTicks(RechargeIntervalHours * dv::DateTime::kTicksPerHour);
    return TimeSpan(std::max<std::int64_t>(due.ticks - now.ticks, 0));
}

void LimitManager::SavePlayData() {
    dv::PlayerPrefs::SetInt(PlayCountKey, playCount);
    StoreTime(LastPlayTimeKey, lastPlayTime);
    dv::PlayerPrefs::Save();
}

bool LimitManager::CanWatchAd() const {
    return OnEarlierDate(lastAdWatchTime, dv::Clock::Now());
}

void LimitManager::WatchAdAndReward() {
    if (!CanWatchAd()) return;
    lastAdWatchTime = dv::Clock::Now();
    SaveLastAdWatchTime();
}

bool LimitManager::CanWatchRewardAd() const {
    return OnEarlierDate(lastRewardAdWatchTime, dv::Clock::Now());
}

void LimitManager::WatchRewardAdAndReward() {
    if (!CanWatchRewardAd()) return;
    lastRewardAdWatchTime = dv::Clock::Now();
    SaveLastRewardAdWatchTime();
}

bool LimitManager::CanDailyGiftRareEggWatchAd() const {
    return OnEarlierDate(lastRewardDailyGiftRareEggAdWatchTime, dv::Clock::Now());
}

void LimitManager::WatchDailyGiftRareEggAdAndReward() {
    lastRewardDailyGiftRareEggAdWatchTime = dv::Clock::Now();
    SaveLastRewardDailyGiftRareEggAdWatchTime();
}

bool LimitManager::CanDailyGiftEpicEggWatchAd() const {
    return OnEarlierDate(lastRewardDailyGiftEpicEggAdWatchTime, dv::Clock::Now());
}

void LimitManager::WatchDailyGiftEpicEggAdAndReward() {
    lastRewardDailyGiftEpicEggAdWatchTime = dv::Clock::Now();
    SaveLastRewardDailyGiftEpicEggAdWatchTime();
}

void LimitManager::SaveLastAdWatchTime() {
    StoreTime(LastAdWatchTimeKey, lastAdWatchTime);
    dv::PlayerPrefs::Save();
}

void LimitManager::SaveLastRewardAdWatchTime() {
    StoreTime(LastRewardAdWatchTimeKey, lastRewardAdWatchTime);
    dv::PlayerPrefs::Save();
}

void LimitManager::SaveLastRewardDailyGiftRareEggAdWatchTime() {
    StoreTime(LastDailyGiftRareEggAdWatchTimeKey, lastRewardDailyGiftRareEggAdWatchTime);
    dv::PlayerPrefs::Save();
}

void LimitManager::SaveLastRewardDailyGiftEpicEggAdWatchTime() {
    StoreTime(LastDailyGiftEpicEggAdWatchTimeKey, lastRewardDailyGiftEpicEggAdWatchTime);
    dv::PlayerPrefs::Save();
}
