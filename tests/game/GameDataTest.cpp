/*
 * Checks the player record kept in the preference store and the run state that lives with the
 * engine. Tests write through GameData and read back either through it or by the raw PlayerPrefs
 * key, so key names and stored types are fixed here as well as values. The day roll-over tests
 * share two helpers: dirtyTheDay gives the daily values something to lose, CheckDailyDate runs at
 * a chosen local time, and expectRolledOver tells whether they were reset.
 */
#include "game/frame/GameData.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/PlayerPrefs2.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using dv::PlayerPrefs;

namespace {

class GameDataTest : public GameTest {};

// One currency with the raw store key of its lifetime total and the kind its refresh has to
// report.
struct CurrencyCase {
    CurrencyPref* currency;
    const char* lifetimeKey;
    CurrencyKind kind;
};

TEST_F(GameDataTest, CurrencySetterCountsOnlyIncreasesAndRefreshesTheBarEveryTime) {
    const std::vector<CurrencyCase> cases = {
        {&GameData::Coin, "NumberOfGetGold", CurrencyKind::Coin},
        {&GameData::Gem, "NumberOfGetGem", CurrencyKind::Gem},
        {&GameData::Book, "NumberOfGetBook", CurrencyKind::Book},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.currency->key()));
        std::vector<CurrencyKind> refreshed;
        GameData::onCurrencyChanged = [&](CurrencyKind kind) { refreshed.push_back(kind); };

        *c.currency = 100;
        EXPECT_EQ(PlayerPrefs::GetInt(c.lifetimeKey), 100);
        *c.currency = 250;
        // The rise is counted, not the new balance: 100 + (250 - 100) = 250.
        EXPECT_EQ(PlayerPrefs::GetInt(c.lifetimeKey), 250);
        *c.currency = 50;
        *c.currency = 50;
        EXPECT_EQ(PlayerPrefs::GetInt(c.lifetimeKey), 250) << "a decrease or no change counts nothing";
        EXPECT_EQ(static_cast<int>(*c.currency), 50);
        *c.currency += 5;
        EXPECT_EQ(PlayerPrefs::GetInt(c.lifetimeKey), 255);
        // Five writes, five refreshes: the drop to 50 and the repeated 50 count here although they
        // leave the total alone.
        EXPECT_EQ(refreshed, std::vector<CurrencyKind>(5, c.kind));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 55);
}

TEST_F(GameDataTest, CurrencySetterWithoutACurrencyBarStillStoresAndCounts) {
    // The fresh engine has no hook yet; with one set, the test would not show that the setter
    // copes without it.
    ASSERT_FALSE(GameData::onCurrencyChanged);
    GameData::Coin = GameData::Coin + 10;
    EXPECT_EQ(static_cast<int>(GameData::Coin), 10);
    EXPECT_EQ(static_cast<int>(GameData::NumberOfGetGold), 10);
}

TEST_F(GameDataTest, TheRunStateAndTheBarHookLastAsLongAsTheEngine) {
    GameData::SelectStageNo = 12;
    GameData::SelectStageTurnCount = 30;
    GameData::BossStage = true;
    GameData::IsFirstClear = true;
    int refreshes = 0;
    // The int's value does not matter: its address names the owner of the hook.
    int owner = 0;
    GameData::onCurrencyChanged.set(&owner, [&](CurrencyKind) { ++refreshes; });
    GameData::Coin += 1;
    EXPECT_EQ(refreshes, 1);
    int newerOwner = 0;
    // Adds 10 where the older hook adds 1, so the total shows which one ran: 1 + 10 = 11, against
    // 2 if the older were still set and 1 if the release had cleared the hook.
    GameData::onCurrencyChanged.set(&newerOwner, [&](CurrencyKind) { refreshes += 10; });
    GameData::onCurrencyChanged.release(&owner);
    GameData::Coin += 1;
    EXPECT_EQ(refreshes, 11) << "an older bar leaving keeps the newer bar's hook";

    dv::SceneManager::Register("Next", [](dv::Scene&) {});
    dv::SceneManager::LoadScene("Next");
    engine->runFrames(2);
    EXPECT_EQ(GameData::SelectStageNo, 12) << "the run state is carried into the next scene";
    EXPECT_TRUE(GameData::BossStage);

    restartApp();
    EXPECT_EQ(GameData::SelectStageNo, 0);
    EXPECT_EQ(GameData::SelectStageTurnCount, 0);
    EXPECT_FALSE(GameData::BossStage);
    EXPECT_FALSE(GameData::IsFirstClear);
    EXPECT_FALSE(GameData::onCurrencyChanged);
    EXPECT_EQ(static_cast<int>(GameData::Coin), 2) << "the stored record is not run state";
}

TEST_F(GameDataTest, AliasesReadAndWriteOneStoredValue) {
    GameData::Turn = 17;
    EXPECT_EQ(static_cast<int>(GameData::Save_Turn), 17);
    GameData::Save_Score = 4200;
    EXPECT_EQ(static_cast<int>(GameData::Score), 4200);
    // Assigning one property to another copies the value, not the binding.
    GameData::BestTurn = GameData::Turn;
    // Had the line above tied BestTurn to Turn's key, this 3 would show in BestTurn too.
    GameData::Turn = 3;
    EXPECT_EQ(static_cast<int>(GameData::BestTurn), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("Save_Turn"), 3);
}

TEST_F(GameDataTest, FlagsReadTrueOnlyForAStoredOne) {
    struct Case {
        const char* what;
        void (*store)();
        bool reads;
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, false},
        {"int 1", [] { PlayerPrefs::SetInt("HapticOff", 1); }, true},
        {"int 0", [] { PlayerPrefs::SetInt("HapticOff", 0); }, false},
        {"int 2", [] { PlayerPrefs::SetInt("HapticOff", 2); }, false},
        {"int -1", [] { PlayerPrefs::SetInt("HapticOff", -1); }, false},
        {"float 1", [] { PlayerPrefs::SetFloat("HapticOff", 1.0f); }, false},
        {"text 1", [] { PlayerPrefs::SetString("HapticOff", "1"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteKey("HapticOff");
        c.store();
        EXPECT_EQ(static_cast<bool>(GameData::HapticOff), c.reads);
        EXPECT_EQ(PlayerPrefs2::GetBool("HapticOff"), c.reads);
    }
    GameData::notFirstTimeRun = true;
    // The fallback of -1 tells a stored 0 from a missing key, so the write of false below is seen
    // to store something.
    EXPECT_EQ(PlayerPrefs::GetInt("notFirstTimeRun", -1), 1);
    GameData::notFirstTimeRun = false;
    EXPECT_EQ(PlayerPrefs::GetInt("notFirstTimeRun", -1), 0);
}

TEST_F(GameDataTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(static_cast<int>(GameData::PlayerLevel), 1);
    EXPECT_EQ(static_cast<float>(GameData::PlayerExp), 0.0f);
    EXPECT_EQ(static_cast<int>(GameData::Day), 1);
    EXPECT_EQ(static_cast<int>(GameData::CanRewardDailyEvent), 1);
    EXPECT_EQ(static_cast<int>(GameData::FirstStart), 1);
    EXPECT_TRUE(GameData::CountryCode == "us");
    EXPECT_TRUE(GameData::NickName == "");
    EXPECT_EQ(GameData::LastPlayedDate.get(), "2024-03-15");
    EXPECT_EQ(GameData::GetMissionIndex("NumberOfStageClear"), 1);
    EXPECT_FALSE(GameData::IsMissionCompleted("NumberOfDailyTurn"));
    EXPECT_EQ(GameData::characterLevel(4), 1);
    EXPECT_FALSE(GameData::isBallOwned(0));
}

TEST_F(GameDataTest, PlayerMaxExpFollowsTheLevel) {
    // The expected values fit level + 1000 * level * (level - 1) / 2: level 3 gives 3 + 3000,
    // level 10 gives 10 + 45000. Levels 0 and -4 get the 1 of level 1, where the formula alone
    // would give 0 and 9996.
    const std::vector<std::pair<int, float>> cases = {{1, 1.0f},      {2, 1002.0f}, {3, 3003.0f},
                                                      {10, 45010.0f}, {0, 1.0f},    {-4, 1.0f}};
    for (auto [level, expected] : cases) {
        GameData::PlayerLevel = level;
        EXPECT_EQ(GameData::PlayerMaxExp(), expected) << "level " << level;
    }
}

TEST_F(GameDataTest, SaveDataAddsTheRunCountersToThePlayStatistics) {
    // Non-zero starts show that the run is added and not stored over: 4 + 1 = 5 and 100 + 37 =
    // 137. The other three begin unset and read as what the run brought.
    GameData::CountPlay = 4;
    GameData::CountBreakBricks = 100;
    GameData::SaveData({.countPlay = 1,
                        .countBreakeBrick = 37,
                        .countAllClear = 2,
                        .countLuckyBonus = 3,
                        .countHighestCombo = 5});
    EXPECT_EQ(static_cast<int>(GameData::CountPlay), 5);
    EXPECT_EQ(static_cast<int>(GameData::CountBreakBricks), 137);
    EXPECT_EQ(static_cast<int>(GameData::CountAllClear), 2);
    EXPECT_EQ(static_cast<int>(GameData::CountLuckyBonus), 3);
    EXPECT_EQ(static_cast<int>(GameData::CountHighestCombo), 5);
}

// Run under the sanitizers, which stop the test at any signed overflow.
TEST_F(GameDataTest, CountersAndCurrenciesStopAtTheEndsOfTheRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();

    GameData::NumberOfScore = kMax - 1;
    GameData::NumberOfScore += 5;
    EXPECT_EQ(static_cast<int>(GameData::NumberOfScore), kMax);
    GameData::NumberOfHitDamage = kMin + 1;
    GameData::NumberOfHitDamage -= 5;
    EXPECT_EQ(static_cast<int>(GameData::NumberOfHitDamage), kMin);
    // Taking the most negative amount away must not negate it first.
    GameData::NumberOfTurn = 0;
    // 0 - kMin is 2147483648, one more than an int can hold, so the result stops at kMax.
    GameData::NumberOfTurn -= kMin;
    EXPECT_EQ(static_cast<int>(GameData::NumberOfTurn), kMax);

    GameData::CountPlay = kMax;
    GameData::CountHighestCombo = kMax - 2;
    GameData::SaveData({.countPlay = 1,
                        .countBreakeBrick = kMax,
                        .countAllClear = 0,
                        .countLuckyBonus = 0,
                        .countHighestCombo = kMax});
    EXPECT_EQ(static_cast<int>(GameData::CountPlay), kMax);
    EXPECT_EQ(static_cast<int>(GameData::CountHighestCombo), kMax);

    // A currency and its lifetime total, from both ends.
    GameData::Coin = kMax - 10;
    // Has to follow the Coin write, which itself raises the lifetime total to kMax - 10. With 3
    // left to the limit, the rise below passes it, whether it counts as the 100 asked for or the
    // 10 that fit.
    GameData::NumberOfGetGold = kMax - 3;
    GameData::Coin += 100;
    EXPECT_EQ(static_cast<int>(GameData::Coin), kMax);
    EXPECT_EQ(static_cast<int>(GameData::NumberOfGetGold), kMax);
    GameData::Gem = kMin;
    // The rise from kMin to kMax is 2^32 - 1, which does not fit an int, so a plain subtraction of
    // old from new would overflow.
    GameData::Gem = kMax;
    EXPECT_EQ(static_cast<int>(GameData::NumberOfGetGem), kMax);
    GameData::Book = kMin + 1;
    GameData::Book -= 10;
    EXPECT_EQ(static_cast<int>(GameData::Book), kMin);

    // The daily gift's day counter rolls over without wrapping.
    GameData::Day = kMax;
    // Yesterday by the fixture's clock, so the check below sees a new day and has a reason to
    // raise Day.
    GameData::LastPlayedDate = "2024-03-14";
    GameData::CheckDailyDate();
    EXPECT_EQ(static_cast<int>(GameData::Day), kMax);
}

TEST_F(GameDataTest, MissionKeysAndKeyedFamilies) {
    GameData::CompleteMission("NumberOfDailyScore");
    EXPECT_EQ(PlayerPrefs::GetInt("MissionCompleted_NumberOfDailyScore"), 1);
    EXPECT_TRUE(GameData::IsMissionCompleted("NumberOfDailyScore"));
    GameData::SetMissionIndex("NumberOfStageClear", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("MissionIndex_NumberOfStageClear"), 3);

    // The key formats are part of the stored record: a space before the number for balls and
    // characters, none for icons. A change would leave values already stored under the old keys
    // unread.
    EXPECT_EQ(GameData::ballKey(12), "ball 12");
    EXPECT_EQ(GameData::characterLevelKey(12), "characterLevel 12");
    EXPECT_EQ(GameData::iconUnlockKey(3), "Icon_Unlock3");
    GameData::setBallOwned(12, true);
    GameData::setCharacterLevel(12, 7);
    GameData::setIconUnlocked(3, true);
    EXPECT_EQ(PlayerPrefs::GetInt("ball 12"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("characterLevel 12"), 7);
    EXPECT_TRUE(GameData::isIconUnlocked(3));
}

// The day roll-over.

void dirtyTheDay() {
    // Each daily value gets something other than its reset value: the counters a non-zero number,
    // CanRewardDailyEvent 0 because the roll-over sets it to 1. Without that, a reset would leave
    // no trace.
    GameData::NumberOfDailyDestroBlock = 5;
    GameData::NumberOfDailyDownBoss = 1;
    GameData::NumberOfDailyGamePlayed = 3;
    GameData::NumberOfDailyScore = 900;
    GameData::NumberOfDailyTurn = 40;
    GameData::ReviveToWatchToday = 2;
    GameData::PlayGetByAdCount = 1;
    GameData::CanRewardDailyEvent = 0;
    for (const char* m : {"NumberOfDailyDestroBlock", "NumberOfDailyDownBoss", "NumberOfDailyGamePlayed",
                          "NumberOfDailyScore", "NumberOfDailyTurn"}) {
        GameData::CompleteMission(m);
    }
    GameData::CompleteMission("NumberOfStageClear");
}

// Needs dirtyTheDay since the last roll-over. It is strict both ways: with true, the seven
// counters must be 0; with false, none may be, so a partial reset fails either call.
void expectRolledOver(bool rolled) {
    const int daily[] = {GameData::NumberOfDailyDestroBlock, GameData::NumberOfDailyDownBoss,
                         GameData::NumberOfDailyGamePlayed,  GameData::NumberOfDailyScore,
                         GameData::NumberOfDailyTurn,        GameData::ReviveToWatchToday,
                         GameData::PlayGetByAdCount};
    for (int value : daily) EXPECT_EQ(value == 0, rolled);
    EXPECT_EQ(static_cast<int>(GameData::CanRewardDailyEvent), rolled ? 1 : 0);
    for (const char* m : {"NumberOfDailyDestroBlock", "NumberOfDailyDownBoss", "NumberOfDailyGamePlayed",
                          "NumberOfDailyScore", "NumberOfDailyTurn"}) {
        EXPECT_EQ(GameData::IsMissionCompleted(m), !rolled) << m;
    }
    // Only the daily missions are reset.
    EXPECT_TRUE(GameData::IsMissionCompleted("NumberOfStageClear"));
}

TEST_F(GameDataTest, FirstDailyCheckOfAFreshInstallResetsNothing) {
    dirtyTheDay();
    GameData::CheckDailyDate();
    expectRolledOver(false);
    EXPECT_EQ(static_cast<int>(GameData::Day), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayedDate"), "2024-03-15");
}

TEST_F(GameDataTest, DailyCheckRollsOverOncePerLocalDate) {
    // Stores the 15th first. Without it, the check at 23:59:59 would be the first of the install
    // and would prove nothing about a repeated date.
    GameData::CheckDailyDate();
    dirtyTheDay();
    setLocalNow(2024, 3, 15, 23, 59, 59);
    GameData::CheckDailyDate();
    expectRolledOver(false);

    // Local midnight at UTC+9 is still the 15th in UTC.
    setLocalNow(2024, 3, 16, 0, 0, 0);
    GameData::CheckDailyDate();
    expectRolledOver(true);
    EXPECT_EQ(static_cast<int>(GameData::Day), 2);
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayedDate"), "2024-03-16");

    // Three days away still count as one new day.
    dirtyTheDay();
    setLocalNow(2024, 3, 19, 8, 0);
    GameData::CheckDailyDate();
    // The second check finds the 19th already stored. Day goes from 2 to 3: not to 5 for the days
    // between, nor to 4 for checking twice.
    GameData::CheckDailyDate();
    expectRolledOver(true);
    EXPECT_EQ(static_cast<int>(GameData::Day), 3);
}

TEST_F(GameDataTest, MovingTheClockBackADayRollsOver) {
    GameData::CheckDailyDate();
    dirtyTheDay();
    setLocalNow(2024, 3, 14, 12, 0);
    // The stored 15th is later than the clock's 14th. A differing date is enough for a roll-over,
    // so Day rises from 1 to 2 and the earlier date is stored.
    GameData::CheckDailyDate();
    expectRolledOver(true);
    EXPECT_EQ(static_cast<int>(GameData::Day), 2);
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayedDate"), "2024-03-14");
}

TEST_F(GameDataTest, AStoredDateThatIsNotADateWarnsAndRollsOverOnce) {
    // The first has another field order; the last has the right shape but names a day that
    // February does not have.
    for (const char* stored : {"15/03/2024", "", "2024-02-30"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetString("LastPlayedDate", stored);
        // The passes share one store, so Day goes back to 1 for the expected 2 to hold again.
        GameData::Day = 1;
        dirtyTheDay();
        dv::LogCapture log;
        GameData::CheckDailyDate();
        EXPECT_TRUE(log.contains(dv::LogLevel::Warning, "LastPlayedDate"));
        expectRolledOver(true);
        EXPECT_EQ(static_cast<int>(GameData::Day), 2);
        EXPECT_EQ(PlayerPrefs::GetString("LastPlayedDate"), "2024-03-15");

        // The bad text was replaced by today's date, so the next check finds an ordinary same-day
        // record and must keep these values.
        dirtyTheDay();
        GameData::CheckDailyDate();
        expectRolledOver(false);
    }
    // A key of another kind is damage too.
    PlayerPrefs::SetInt("LastPlayedDate", 20240315);
    // The last pass ended with the daily values dirty and not reset, so there is something for
    // this check to clear.
    GameData::CheckDailyDate();
    expectRolledOver(true);
}

}  // namespace
