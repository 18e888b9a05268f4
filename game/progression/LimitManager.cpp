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

// The local calendar date of an instant, at the offset in force now.
dv::DateTime LocalDate(dv::DateTime utc) {
    return utc.addTicks(dv::Clock::localOffsetMinutes() * dv::DateTime::kTicksPerMinute).date();
}

// True when the record lies on an earlier local date than now. A record ahead of the clock counts as
// taken now.
bool OnEarlierDate(dv::DateTime recorded, dv::DateTime now) {
    return LocalDate(std::min(recorded, now)) < LocalDate(now);
}

dv::DateTime Damaged(std::string_view key, const std::string& what) {
    dv::Log::Warning(std::string(key) + " holds " + what + ", not a time; reading it as the earliest date");
    return dv::DateTime{};
}

// The older forms hold local times; the offset in force now is the best guess at the one then.
dv::DateTime FromLocal(std::int64_t localTicks) {
    const std::int64_t ticks = localTicks - dv::Clock::localOffsetMinutes() * dv::DateTime::kTicksPerMinute;
    return dv::DateTime::FromTicks(std::clamp<std::int64_t>(ticks, 0, kMaxTicks));
}

constexpr char kUtcMark = 'Z';

}  // namespace

void LimitManager::StoreTime(std::string_view key, dv::DateTime utc) {
    dv::PlayerPrefs::SetString(key, std::to_string(utc.ticks) + kUtcMark);
}

dv::DateTime LimitManager::LoadTime(std::string_view key, bool* oldForm) {
    if (oldForm) *oldForm = false;
    if (!dv::PlayerPrefs::HasKey(key)) return dv::DateTime{};
    std::string text = dv::PlayerPrefs::GetString(key, "");
    if (!text.empty()) {
        const bool utc = text.back() == kUtcMark;
        if (utc) text.pop_back();
        std::int64_t ticks = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || ticks < 0 ||
            ticks > kMaxTicks) {
            return Damaged(key, "\"" + dv::PlayerPrefs::GetString(key, "") + "\"");
        }
        if (utc) return dv::DateTime::FromTicks(ticks);
        if (oldForm) *oldForm = true;
        return FromLocal(ticks);
    }
    // The oldest form: local milliseconds since 0001-01-01 as a 32-bit float (any other kind reads 0
    // here, the earliest date, like a missing key). Rounded half to even, as it was written.
    const double milliseconds = dv::PlayerPrefs::GetFloat(key, 0.0f);
    const double ticks = std::nearbyint(milliseconds * TicksPerMillisecond);
    if (!(ticks >= 0.0 && ticks <= static_cast<double>(kMaxTicks))) {
        return Damaged(key, "the float " + std::to_string(milliseconds));
    }
    if (oldForm) *oldForm = true;
    return FromLocal(static_cast<std::int64_t>(ticks));
}

dv::DateTime LimitManager::LoadAndRepair(std::string_view key, dv::DateTime now) {
    bool oldForm = false;
    dv::DateTime time = LoadTime(key, &oldForm);
    bool changed = oldForm;
    if (time > now) {
        // The clock was set back (or once ran ahead). Counting the take as now keeps a wait at what it
        // would be for a take now, instead of however far the clock moved.
        dv::Log::Warning(std::string(key) + " " + time.toString() +
                         " UTC lies ahead of the clock; counting it as now");
        time = now;
        changed = true;
    }
    if (changed) {
        StoreTime(key, time);
        dv::PlayerPrefs::Save();
    }
    return time;
}

void LimitManager::Awake() {
    LoadPlayData();
    RechargePlaysIfIntervalPassed();
    LoadAdWatchTimes();
}

void LimitManager::LoadPlayData() {
    playCount = dv::PlayerPrefs::GetInt(PlayCountKey, Data::maxPlayCount);
    lastPlayTime = LoadAndRepair(LastPlayTimeKey, dv::Clock::UtcNow());
}

void LimitManager::RechargePlaysIfIntervalPassed() {
    const dv::DateTime now = dv::Clock::UtcNow();
    const double elapsedHours = dv::SecondsBetween(lastPlayTime, now) / 3600.0;
    if (elapsedHours >= RechargeIntervalHours) {
        playCount = Data::maxPlayCount;
        lastPlayTime = now;
        SavePlayData();
    }
}

void LimitManager::LoadAdWatchTimes() {
    const dv::DateTime now = dv::Clock::UtcNow();
    lastAdWatchTime = LoadAndRepair(LastAdWatchTimeKey, now);
    lastRewardAdWatchTime = LoadAndRepair(LastRewardAdWatchTimeKey, now);
    lastRewardDailyGiftRareEggAdWatchTime = LoadAndRepair(LastDailyGiftRareEggAdWatchTimeKey, now);
    lastRewardDailyGiftEpicEggAdWatchTime = LoadAndRepair(LastDailyGiftEpicEggAdWatchTimeKey, now);
}

bool LimitManager::TryPlayGame() {
    if (playCount < 1) return false;
    playCount -= 1;
    // Every play restarts the interval: the refill counts from the last play used.
    lastPlayTime = dv::Clock::UtcNow();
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
    const dv::DateTime now = dv::Clock::UtcNow();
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
    return OnEarlierDate(lastAdWatchTime, dv::Clock::UtcNow());
}

void LimitManager::WatchAdAndReward() {
    if (!CanWatchAd()) return;
    lastAdWatchTime = dv::Clock::UtcNow();
    SaveLastAdWatchTime();
}

bool LimitManager::CanWatchRewardAd() const {
    return OnEarlierDate(lastRewardAdWatchTime, dv::Clock::UtcNow());
}

void LimitManager::WatchRewardAdAndReward() {
    if (!CanWatchRewardAd()) return;
    lastRewardAdWatchTime = dv::Clock::UtcNow();
    SaveLastRewardAdWatchTime();
}

bool LimitManager::CanDailyGiftRareEggWatchAd() const {
    return OnEarlierDate(lastRewardDailyGiftRareEggAdWatchTime, dv::Clock::UtcNow());
}

void LimitManager::WatchDailyGiftRareEggAdAndReward() {
    lastRewardDailyGiftRareEggAdWatchTime = dv::Clock::UtcNow();
    SaveLastRewardDailyGiftRareEggAdWatchTime();
}

bool LimitManager::CanDailyGiftEpicEggWatchAd() const {
    return OnEarlierDate(lastRewardDailyGiftEpicEggAdWatchTime, dv::Clock::UtcNow());
}

void LimitManager::WatchDailyGiftEpicEggAdAndReward() {
    lastRewardDailyGiftEpicEggAdWatchTime = dv::Clock::UtcNow();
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
