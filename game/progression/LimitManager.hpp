#pragma once

#include "engine/core/Clock.hpp"
#include "game/frame/Singleton.hpp"

#include <chrono>
#include <cstdint>
#include <string_view>

// Rations play: an allowance of Data::maxPlayCount plays, refilled when the manager is created (once
// per start of the app) if four hours have passed since the last play was used, plus four limits
// that allow one take per local calendar date.
//
// Times are instants in UTC, so a change of time zone or daylight saving time moves neither the
// refill nor a day limit's record; only the day limits' calendar dates are local, taken with the
// offset in force when they are tested. A time is stored as text holding the exact UTC tick count
// followed by "Z". The older local forms (the tick count without "Z", and before that milliseconds
// narrowed to a 32-bit float, off by up to ~35 minutes) are read with the current offset and written
// back in the UTC form when the manager is created.
//
// A clock set back never makes a wait longer than it would be now: a last play or a day limit's
// record that lies ahead of the clock counts as taken now, so the allowance refills at most four
// hours later and a day limit opens again at the next local midnight.
class LimitManager : public Singleton<LimitManager> {
  public:
    static constexpr const char* kTypeName = "LimitManager";

    static constexpr const char* PlayCountKey = "PlayCount";
    static constexpr const char* LastPlayTimeKey = "LastPlayTime";
    static constexpr const char* LastAdWatchTimeKey = "LastAdWatchTime";
    static constexpr const char* LastRewardAdWatchTimeKey = "LastRewardAdWatchTime";
    static constexpr const char* LastDailyGiftRareEggAdWatchTimeKey = "LastDailyGiftRareEggAdWatchTimeKey";
    static constexpr const char* LastDailyGiftEpicEggAdWatchTimeKey = "LastDailyGiftEpicEggAdWatchTimeKey";
    static constexpr int RechargeIntervalHours = 4;
    // Ticks (100 ns) per millisecond: the unit of the older float form.
    static constexpr double TicksPerMillisecond = 10000.0;

    // A span of time in ticks; callers show hours() and minutes() of it.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    // Plays left; the home and result screens read it directly.
    int playCount = 0;
    // When a play was last used, or when the allowance was last refilled by time (UTC, as the others).
    dv::DateTime lastPlayTime;
    dv::DateTime lastAdWatchTime;
    dv::DateTime lastRewardAdWatchTime;
    dv::DateTime lastRewardDailyGiftRareEggAdWatchTime;
    dv::DateTime lastRewardDailyGiftEpicEggAdWatchTime;

    // Loads the allowance, refills it if the interval has passed, loads the day limits.
    void Awake() override;

    // Uses one play if one is left; false (and nothing stored) when none is.
    bool TryPlayGame();
    // Adds plays up to the maximum; the interval is left as it is.
    void RechargePlayCount(int rechargeAmount);
    // Time until the interval has passed: never negative, never more than the interval.
    TimeSpan GetTimeRemainingToRecharge() const;
    int GetAvailablePlayCount() const { return playCount; }
    // Stores the count and the last play time and flushes the store.
    void SavePlayData();

    // The home screen's gift ad.
    bool CanWatchAd() const;
    void WatchAdAndReward();
    // The result screen's additional-reward ad.
    bool CanWatchRewardAd() const;
    void WatchRewardAdAndReward();
    // The egg shop's free daily rare egg; the caller tests first.
    bool CanDailyGiftRareEggWatchAd() const;
    void WatchDailyGiftRareEggAdAndReward();
    // The egg shop's daily epic egg after an ad; the caller tests first.
    bool CanDailyGiftEpicEggWatchAd() const;
    void WatchDailyGiftEpicEggAdAndReward();

    // The stored form of a UTC time, and reading it back. oldForm, when given, tells whether the key
    // held one of the older local forms.
    static void StoreTime(std::string_view key, dv::DateTime utc);
    static dv::DateTime LoadTime(std::string_view key, bool* oldForm = nullptr);

  private:
    void LoadPlayData();
    void RechargePlaysIfIntervalPassed();
    void LoadAdWatchTimes();
    void SaveLastAdWatchTime();
    void SaveLastRewardAdWatchTime();
    void SaveLastRewardDailyGiftRareEggAdWatchTime();
    void SaveLastRewardDailyGiftEpicEggAdWatchTime();
    // Reads a time, rewriting an older local form in the UTC form and a time ahead of the clock as now.
    static dv::DateTime LoadAndRepair(std::string_view key, dv::DateTime now);
    // A last play time that lies ahead of the clock (the clock was set back) counts as now.
    dv::DateTime effectiveLastPlayTime(dv::DateTime now) const;
};
