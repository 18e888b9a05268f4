/*
 * Pins down two kinds of limit: a play allowance of six that refills four hours after the last
 * play, and four ad limits that open again at local midnight. Each test moves a fake clock, acts
 * on the manager and compares its state with what PlayerPrefs holds. restartApp() is the hinge
 * between the two, because the refill and the repair of times ahead of the clock are expected when
 * the manager is created, not while it runs. Stored times are UTC, so the play interval ignores
 * the time zone while the day limits follow the local date.
 */
#include "game/progression/LimitManager.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/GameTestSupport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using dv::DateTime;
using dv::PlayerPrefs;
using namespace std::chrono_literals;

namespace {

class LimitManagerTest : public GameTest {
  protected:
    // Looked up on each call, so a test that restarts the app does not go on using a reference
    // taken before the restart.
    static LimitManager& manager() { return *LimitManager::Instance(); }

    // A previous run of the app left this allowance behind.
    void leftBehind(int playCount, DateTime lastPlay) {
        // Both values must be in the prefs before the restart, since the refill is decided from
        // them when the manager is created.
        PlayerPrefs::SetInt("PlayCount", playCount);
        LimitManager::StoreTime("LastPlayTime", lastPlay);
        restartApp();
    }
    // The default of -1 keeps a missing key apart from a stored allowance of 0.
    static int storedCount() { return PlayerPrefs::GetInt("PlayCount", -1); }
    // The UTC instant of a local time at the fixture's offset.
    static DateTime utc(DateTime localTime) {
        // Subtracts the offset: at nine hours east, 23:00 local becomes 14:00 UTC.
        return localTime.addTicks(-kLocalOffsetMinutes * DateTime::kTicksPerMinute);
    }
    static DateTime storedLastPlay() { return LimitManager::LoadTime("LastPlayTime"); }
};

TEST_F(LimitManagerTest, AFreshInstallStartsFullAndStoresTheCreationTime) {
    EXPECT_EQ(manager().playCount, 6);
    EXPECT_EQ(storedCount(), 6);
    // An exact match works because the clock stands still between the manager's creation and this
    // line.
    EXPECT_EQ(storedLastPlay(), dv::Clock::UtcNow());
    EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 4h);
    EXPECT_TRUE(manager().CanWatchAd());
    EXPECT_TRUE(manager().CanWatchRewardAd());
    EXPECT_TRUE(manager().CanDailyGiftRareEggWatchAd());
    EXPECT_TRUE(manager().CanDailyGiftEpicEggWatchAd());
}

TEST_F(LimitManagerTest, SixPlaysThenTheSeventhIsRefusedAndStoresNothing) {
    // Starting from 6, the six rounds leave 5, 4, 3, 2, 1 and 0. The minute added before each play
    // gives it a time of its own, so a stale stored time would show.
    for (int left = 5; left >= 0; --left) {
        dv::Clock::Advance(60);
        EXPECT_TRUE(manager().TryPlayGame());
        EXPECT_EQ(manager().GetAvailablePlayCount(), left);
        EXPECT_EQ(storedCount(), left);
        EXPECT_EQ(storedLastPlay(), dv::Clock::UtcNow());
    }
    // Kept before the clock moves on: a refused play that still wrote its time would be 60 seconds
    // off this value.
    const DateTime lastPlay = dv::Clock::UtcNow();
    dv::Clock::Advance(60);
    EXPECT_FALSE(manager().TryPlayGame());
    EXPECT_EQ(manager().playCount, 0);
    EXPECT_EQ(storedCount(), 0);
    EXPECT_EQ(storedLastPlay(), lastPlay);
}

TEST_F(LimitManagerTest, RechargeIsCappedAtTheMaximumAndKeepsTheInterval) {
    manager().TryPlayGame();
    manager().TryPlayGame();
    manager().TryPlayGame();
    manager().TryPlayGame();
    const DateTime lastPlay = manager().lastPlayTime;
    dv::Clock::Advance(600);
    // Four plays left 2, so adding 6 would give 8 without the cap.
    manager().RechargePlayCount(6);
    EXPECT_EQ(manager().playCount, 6);
    EXPECT_EQ(storedCount(), 6);
    // A recharge is not a play: had it restarted the interval, this time would be 600 seconds
    // later.
    EXPECT_EQ(manager().lastPlayTime, lastPlay);
    manager().TryPlayGame();
    // From 5, one more lands exactly on the maximum.
    manager().RechargePlayCount(1);
    EXPECT_EQ(manager().playCount, 6);
}

TEST_F(LimitManagerTest, TheAllowanceRefillsAtCreationOnlyAfterFourHours) {
    struct Case {
        std::chrono::seconds sinceLastPlay;
        int playCount;
    };
    // The boundary is inclusive: one second short of four hours keeps the 2 plays, four hours
    // exactly refills. Thirty hours span several intervals and still give 6, not more.
    const std::vector<Case> cases = {{0s, 2}, {3h + 59min + 59s, 2}, {4h, 6}, {30h, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceLastPlay.count());
        // The clock stays put and the last play is moved into the past instead, so each case is
        // judged at the same instant.
        const DateTime lastPlay =
            dv::Clock::UtcNow().addSeconds(-static_cast<double>(c.sinceLastPlay.count()));
        leftBehind(2, lastPlay);
        EXPECT_EQ(manager().playCount, c.playCount);
        EXPECT_EQ(storedCount(), c.playCount);
        // A refill stamps the current time as the last play. Without a refill the stored time has
        // to survive the restart untouched, or the wait would begin again with each start.
        EXPECT_EQ(storedLastPlay(), c.playCount == 6 ? dv::Clock::UtcNow() : lastPlay);
    }
}

TEST_F(LimitManagerTest, WhileTheAppRunsAnEmptyAllowanceStaysEmpty) {
    for (int i = 0; i < 6; ++i) manager().TryPlayGame();
    dv::Clock::Advance(5 * 3600);
    // Five hours have passed, so the remainder stops at zero instead of going to minus one hour.
    // The allowance is still 0 because the running manager does not refill itself.
    EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 0s);
    EXPECT_EQ(manager().playCount, 0);
    restartApp();
    EXPECT_EQ(manager().playCount, 6);
}

TEST_F(LimitManagerTest, EveryPlayRestartsTheInterval) {
    setLocalNow(2024, 3, 15, 9, 0);
    manager().TryPlayGame();
    setLocalNow(2024, 3, 15, 10, 0);
    manager().TryPlayGame();

    setLocalNow(2024, 3, 15, 13, 30);
    restartApp();
    // At 13:30 the first play is four and a half hours old but the second only three and a half.
    // Counting from the first would have refilled here; counting from the second leaves 4 plays
    // and 30 minutes.
    EXPECT_EQ(manager().playCount, 4);
    EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 30min);

    setLocalNow(2024, 3, 15, 14, 0);
    restartApp();
    EXPECT_EQ(manager().playCount, 6);
}

TEST_F(LimitManagerTest, AStoredTimeReadsBackToTheTick) {
    // The large value is beyond what a double holds exactly (doubles are 128 ticks apart at that
    // size), so a detour through floating point would change its last digits. 0 and 1 cover the
    // low end.
    for (std::int64_t ticks : {std::int64_t{0}, std::int64_t{638'461'439'991'234'567}, std::int64_t{1}}) {
        LimitManager::StoreTime("LastAdWatchTime", DateTime::FromTicks(ticks));
        EXPECT_EQ(LimitManager::LoadTime("LastAdWatchTime").ticks, ticks);
    }
    // A play at a time that is no whole millisecond, read back by the next start of the app.
    setLocalNow(GameTest::local(2024, 3, 15, 23, 40).addTicks(1234567));
    manager().TryPlayGame();
    // Taken before the clock moves, so the restart a minute later can match it only by reading the
    // stored time.
    const DateTime played = dv::Clock::UtcNow();
    dv::Clock::Advance(60);
    restartApp();
    EXPECT_EQ(manager().lastPlayTime, played);
}

TEST_F(LimitManagerTest, TheOlderLocalFormsAreReadWithTheOffsetAndRewrittenInUtc) {
    // The tick count of a local time, without the UTC mark, as the previous version wrote it.
    const DateTime twoHoursAgoLocal = dv::Clock::Now().addHours(-2);
    // Digits with no trailing "Z" mean local time, so loading has to subtract the offset once to
    // reach UTC.
    PlayerPrefs::SetString("LastPlayTime", std::to_string(twoHoursAgoLocal.ticks));
    PlayerPrefs::SetInt("PlayCount", 1);
    EXPECT_EQ(LimitManager::LoadTime("LastPlayTime"), utc(twoHoursAgoLocal));
    restartApp();
    EXPECT_EQ(manager().playCount, 1);
    EXPECT_EQ(manager().lastPlayTime, utc(twoHoursAgoLocal));
    // Starting the app rewrites the value with the "Z". Without the mark the next load would take
    // the UTC ticks for local time and shift them by the offset again.
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayTime"), std::to_string(utc(twoHoursAgoLocal).ticks) + "Z");
    EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 2h);
}

TEST_F(LimitManagerTest, ATimeStoredInTheOldFloatFormIsStillRead) {
    const DateTime twoHoursAgoLocal = dv::Clock::Now().addHours(-2);
    // The old form holds the ticks divided by 10000, that is milliseconds, narrowed to a float.
    // Dividing as a double first leaves the narrowing as the step that loses the precision.
    const float oldForm = static_cast<float>(static_cast<double>(twoHoursAgoLocal.ticks) / 10000.0);
    PlayerPrefs::SetFloat("LastPlayTime", oldForm);
    PlayerPrefs::SetInt("PlayCount", 1);
    // Repeats the reading on the rounded float, not on the original time, because the lost digits
    // cannot come back.
    const auto expectedLocalTicks =
        static_cast<std::int64_t>(std::nearbyint(static_cast<double>(oldForm) * 10000.0));
    const DateTime expected = utc(DateTime::FromTicks(expectedLocalTicks));
    EXPECT_EQ(LimitManager::LoadTime("LastPlayTime"), expected);
    // The old form is coarse (about 70 minutes a step) but still two hours is less than four.
    EXPECT_LT(std::llabs(expectedLocalTicks - twoHoursAgoLocal.ticks), 36 * DateTime::kTicksPerMinute);

    restartApp();
    EXPECT_EQ(manager().playCount, 1);
    EXPECT_EQ(manager().lastPlayTime, expected);

    // Ten hours in the old form refills, and the time is rewritten in the exact UTC form.
    PlayerPrefs::SetFloat(
        "LastPlayTime",
        static_cast<float>(static_cast<double>(dv::Clock::Now().addHours(-10).ticks) / 10000.0));
    restartApp();
    EXPECT_EQ(manager().playCount, 6);
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayTime"), std::to_string(dv::Clock::UtcNow().ticks) + "Z");
}

TEST_F(LimitManagerTest, ChangingTheTimeZoneOrDaylightSavingTimeNeverMovesTheRefill) {
    struct Case {
        const char* name;
        int offsetAtPlay;  // minutes east of UTC
        int offsetLater;
    };
    const std::vector<Case> cases = {
        {"Tokyo to New York", 9 * 60, -5 * 60},
        {"New York to Tokyo", -5 * 60, 9 * 60},
        {"summer time begins", 60, 120},
        {"summer time ends", 120, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime playedAt = *DateTime::FromCivil(2024, 3, 31, 0, 30);
        dv::Clock::SetFixed(playedAt, c.offsetAtPlay);
        restartApp();
        manager().TryPlayGame();
        // Read back instead of written as a number, since the cases run one after another on the
        // same prefs.
        const int left = manager().playCount;

        dv::Clock::SetFixed(playedAt.addHours(3), c.offsetLater);
        restartApp();
        EXPECT_EQ(manager().playCount, left);
        // Only three real hours have passed. When the offset goes from 60 to 120 minutes the local
        // clock moves four hours, so a difference of local times would refill here, too early.
        EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 1h);

        dv::Clock::SetFixed(playedAt.addHours(4), c.offsetLater);
        restartApp();
        EXPECT_EQ(manager().playCount, 6);
    }
}

TEST_F(LimitManagerTest, ALastPlayInTheFutureCountsAsNow) {
    // The capture has to exist before the restart inside leftBehind(), where the warning is
    // logged.
    dv::LogCapture log;
    leftBehind(2, dv::Clock::UtcNow().addDays(1));
    EXPECT_EQ(manager().playCount, 2);
    EXPECT_TRUE(log.contains(dv::LogLevel::Warning, "LastPlayTime"));
    // Taken literally, a play one day ahead would mean a wait of 28 hours.
    EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 4h);
    dv::Clock::Advance(3600);
    EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 3h);

    // The clock set back while the app runs: the wait still never exceeds the interval, and the next
    // start counts the play from then.
    manager().TryPlayGame();
    dv::Clock::Advance(-2 * 86400);
    // The last play now lies two days ahead, so the unclamped wait would be 52 hours.
    EXPECT_EQ(manager().GetTimeRemainingToRecharge(), 4h);
    restartApp();
    EXPECT_EQ(manager().playCount, 1);
    // The restart replaces the future time with the current one, which is what lets the refill
    // below come after four hours.
    EXPECT_EQ(storedLastPlay(), dv::Clock::UtcNow());
    dv::Clock::Advance(4 * 3600);
    restartApp();
    EXPECT_EQ(manager().playCount, 6);
}

TEST_F(LimitManagerTest, ADamagedStoredTimeReadsAsTheEarliestDate) {
    // Text that is no number loads as the earliest date. That is far more than four hours ago, so
    // the empty allowance refills and the player is not locked out.
    PlayerPrefs::SetString("LastPlayTime", "yesterday");
    PlayerPrefs::SetInt("PlayCount", 0);
    dv::LogCapture log;
    restartApp();
    EXPECT_EQ(manager().playCount, 6);
    EXPECT_TRUE(log.contains(dv::LogLevel::Warning, "LastPlayTime"));
}

// One row for each once-a-day limit: the prefs key plus member pointers to the test and the
// record, so the same loop can exercise each pair of methods.
struct DayLimit {
    const char* name;
    const char* key;
    bool (LimitManager::*can)() const;
    void (LimitManager::*take)();
};

const std::vector<DayLimit> kDayLimits = {
    {"gift ad", "LastAdWatchTime", &LimitManager::CanWatchAd, &LimitManager::WatchAdAndReward},
    {"reward ad", "LastRewardAdWatchTime", &LimitManager::CanWatchRewardAd,
     &LimitManager::WatchRewardAdAndReward},
    {"rare egg", "LastDailyGiftRareEggAdWatchTimeKey", &LimitManager::CanDailyGiftRareEggWatchAd,
     &LimitManager::WatchDailyGiftRareEggAdAndReward},
    {"epic egg", "LastDailyGiftEpicEggAdWatchTimeKey", &LimitManager::CanDailyGiftEpicEggWatchAd,
     &LimitManager::WatchDailyGiftEpicEggAdAndReward},
};

TEST_F(LimitManagerTest, ADayLimitTakenAt2359OpensAgainAtLocalMidnight) {
    for (const auto& limit : kDayLimits) {
        SCOPED_TRACE(limit.name);
        setLocalNow(2024, 3, 15, 23, 59);
        LimitManager& m = manager();
        // The limits taken in earlier rounds must not close this one: each has a record under its
        // own key.
        ASSERT_TRUE((m.*limit.can)());
        (m.*limit.take)();
        EXPECT_EQ(LimitManager::LoadTime(limit.key), dv::Clock::UtcNow());
        EXPECT_FALSE((m.*limit.can)());
        setLocalNow(2024, 3, 15, 23, 59, 59);
        EXPECT_FALSE((m.*limit.can)());
        // 00:00 local is 15:00 UTC of the same date: the limit follows the local date.
        setLocalNow(2024, 3, 16, 0, 0);
        EXPECT_TRUE((m.*limit.can)());

        // And the next start of the app reads the same record back.
        setLocalNow(2024, 3, 15, 23, 59, 30);
        // The clock goes back to half a minute after the take, so the record lies in the past and
        // on the same local date; at 00:00 the limit would be open anyway.
        restartApp();
        EXPECT_FALSE((manager().*limit.can)());
    }
}

TEST_F(LimitManagerTest, TheAdLimitsRecordOnlyTheFirstTakeOfADay) {
    setLocalNow(2024, 3, 15, 8, 0);
    manager().WatchAdAndReward();
    manager().WatchRewardAdAndReward();
    setLocalNow(2024, 3, 15, 20, 0);
    manager().WatchAdAndReward();
    manager().WatchRewardAdAndReward();
    // The second take at 20:00 found the limit closed and left the 08:00 record in place.
    EXPECT_EQ(LimitManager::LoadTime("LastAdWatchTime"), utc(GameTest::local(2024, 3, 15, 8, 0)));
    EXPECT_EQ(LimitManager::LoadTime("LastRewardAdWatchTime"), utc(GameTest::local(2024, 3, 15, 8, 0)));

    // The egg records trust their callers to have tested.
    manager().WatchDailyGiftRareEggAdAndReward();
    setLocalNow(2024, 3, 15, 21, 0);
    manager().WatchDailyGiftRareEggAdAndReward();
    EXPECT_EQ(LimitManager::LoadTime("LastDailyGiftRareEggAdWatchTimeKey"),
              utc(GameTest::local(2024, 3, 15, 21, 0)));
}

TEST_F(LimitManagerTest, ADayLimitRecordedAheadOfTheClockLocksForOneDayAtMost) {
    // Taken once while the clock read 2036; the clock has since been put right.
    for (const auto& limit : kDayLimits) {
        SCOPED_TRACE(limit.name);
        setLocalNow(2024, 3, 15, 12, 0);
        LimitManager::StoreTime(limit.key, utc(GameTest::local(2036, 6, 1, 9, 0)));
        // A fresh capture for each limit, so that a warning from an earlier round cannot satisfy
        // this one.
        dv::LogCapture log;
        restartApp();
        EXPECT_FALSE((manager().*limit.can)());
        EXPECT_TRUE(log.contains(dv::LogLevel::Warning, limit.key));
        // The start replaces the 2036 time with now. The limit therefore counts as used today and
        // opens at the next local midnight, not twelve years later.
        EXPECT_EQ(LimitManager::LoadTime(limit.key), dv::Clock::UtcNow());
        setLocalNow(2024, 3, 16, 0, 0);
        EXPECT_TRUE((manager().*limit.can)());
        restartApp();
        EXPECT_TRUE((manager().*limit.can)());
    }
}

TEST_F(LimitManagerTest, ADayLimitFollowsTheLocalDateWhereThePlayerIsNow) {
    // Taken at 23:00 in Tokyo (14:00 UTC); the player flies to New York, where it is 09:00 of the same
    // date: still closed. At midnight there it opens.
    setLocalNow(2024, 3, 15, 23, 0);
    manager().WatchAdAndReward();
    const DateTime taken = dv::Clock::UtcNow();
    dv::Clock::SetFixed(taken, -5 * 60);
    restartApp();
    EXPECT_FALSE(manager().CanWatchAd());
    // It is 19:00 on the 15th in New York but already the 16th in Tokyo, so a limit bound to the
    // place of the take would open here.
    dv::Clock::SetFixed(taken.addHours(10), -5 * 60);
    EXPECT_FALSE(manager().CanWatchAd());
    dv::Clock::SetFixed(taken.addHours(15), -5 * 60);
    EXPECT_TRUE(manager().CanWatchAd());
}

}  // namespace
