#pragma once

#include "game/frame/StoredProperty.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Which figure of the currency bar a currency setter refreshes.
enum class CurrencyKind { Coin, Gem, Book };

// A currency: storing a higher amount also adds the increase to the lifetime total (what the missions
// count as "gained"), and every store refreshes the currency bar through GameData::onCurrencyChanged.
class CurrencyPref {
  public:
    constexpr CurrencyPref(const char* key, const char* lifetimeKey, CurrencyKind kind)
        : key_(key), lifetimeKey_(lifetimeKey), kind_(kind) {}
    CurrencyPref(const CurrencyPref&) = delete;
    CurrencyPref& operator=(const CurrencyPref& other) {
        set(other.get());
        return *this;
    }
    CurrencyPref& operator=(int value) {
        set(value);
        return *this;
    }
    // Saturating, like IntPref.
    CurrencyPref& operator+=(int delta) {
        set(dv::math::SaturatingAdd(get(), delta));
        return *this;
    }
    CurrencyPref& operator-=(int delta) {
        set(dv::math::SaturatingSub(get(), delta));
        return *this;
    }
    operator int() const { return get(); }  // NOLINT

    int get() const { return dv::PlayerPrefs::GetInt(key_, 0); }
    void set(int value) const;
    std::string_view key() const { return key_; }

  private:
    const char* key_;
    const char* lifetimeKey_;
    CurrencyKind kind_;
};

// The run state carried from the menus into the play scene, never stored: one per running engine,
// so a fresh engine (the next start, or the next test) begins with the defaults.
struct RunState {
    int SelectStageNo = 0;
    int SelectStageTurnCount = 0;
    int SelectStageStartHealth = 0;
    bool BossStage = false;
    bool IsFirstClear = false;
    std::function<void(CurrencyKind)> currencyRefresh;
    const void* currencyRefreshOwner = nullptr;
};

// The running engine's run state; null when no engine runs.
RunState* CurrentRunState();

// One field of the running engine's run state, read and written like the plain value it stands for.
// Without an engine it reads the default and ignores writes.
template <class T, T RunState::*Field>
class RunStateField {
  public:
    RunStateField() = default;
    RunStateField(const RunStateField&) = delete;
    RunStateField& operator=(const RunStateField&) = delete;
    RunStateField& operator=(T value) {
        if (RunState* state = CurrentRunState()) state->*Field = value;
        return *this;
    }
    operator T() const {  // NOLINT: reads as the value
        const RunState* state = CurrentRunState();
        return state ? state->*Field : RunState{}.*Field;
    }
};

// Refreshes the currency bar after a currency was stored. The bar sets it when it exists; without
// one a currency setter still stores and counts and refreshes nothing.
class CurrencyRefresh {
  public:
    CurrencyRefresh() = default;
    CurrencyRefresh(const CurrencyRefresh&) = delete;
    CurrencyRefresh& operator=(const CurrencyRefresh&) = delete;
    CurrencyRefresh& operator=(std::function<void(CurrencyKind)> refresh) {
        set(nullptr, std::move(refresh));
        return *this;
    }
    explicit operator bool() const;
    void operator()(CurrencyKind kind) const;
    // `owner` is the bar; release(owner) clears the hook only while it is still that bar's, so a bar
    // that goes leaves a newer bar's hook alone.
    void set(const void* owner, std::function<void(CurrencyKind)> refresh);
    void release(const void* owner);
};

// The player record: every property is one key of the preference store, read and written on each
// access. Properties are named exactly as their keys, except the two aliases that share a key.
class GameData {
  public:
    GameData() = delete;

    // Today's local date as yyyy-MM-dd.
    static std::string TodayText();

    // Currencies. No bounds: callers check that the player can afford a price before lowering one.
    static inline CurrencyPref Coin{"Coin", "NumberOfGetGold", CurrencyKind::Coin};
    static inline CurrencyPref Gem{"Gem", "NumberOfGetGem", CurrencyKind::Gem};
    static inline CurrencyPref Book{"Book", "NumberOfGetBook", CurrencyKind::Book};

    // Experience within the current level.
    static inline FloatPref PlayerExp{"PlayerExp", 0.0f};
    static inline IntPref PlayerLevel{"PlayerLevel", 1};
    static inline IntPref BestScore{"BestScore", 0};
    static inline IntPref BestTurn{"BestTurn", 0};
    static inline IntPref BestStage{"BestStage", 0};
    // Save_Turn/Turn and Save_Score/Score are two names over one stored value each.
    static inline IntPref Save_Turn{"Save_Turn", 0};
    static inline IntPref Turn{"Save_Turn", 0};
    static inline IntPref Save_Score{"Save_Score", 0};
    static inline IntPref Score{"Save_Score", 0};
    static inline IntPref SelectBallNum{"SelectBallNum", 0};
    static inline IntPref Select_Icon{"Select_Icon", 0};
    static inline StringPref NickName{"NickName", ""};
    static inline StringPref CountryCode{"CountryCode", "us"};
    static inline IntPref BgmCount{"BgmCount", 0};
    static inline FlagPref HapticOff{"HapticOff"};
    // Set once the player has turned the long volleys' automatic fast-forward off.
    static inline FlagPref AutoSpeedOff{"AutoSpeedOff"};
    static inline FlagPref GiveStarRating{"GiveStarRating"};
    static inline FlagPref notFirstTimeRun{"notFirstTimeRun"};
    static inline IntPref FirstStart{"FirstStart", 1};

    // Daily gift.
    static inline IntPref Day{"Day", 1};
    static inline IntPref CanRewardDailyEvent{"CanRewardDailyEvent", 1};
    // The calendar day (1..7) whose gift has been stamped and not yet paid out; 0 when none. Kept until
    // the payout, so closing the app on the reward window does not lose the gift.
    static inline IntPref DailyRewardOffer{"DailyRewardOffer", 0};
    // yyyy-MM-dd of the last day roll-over check; a fresh install reads today.
    static inline StringPref LastPlayedDate{"LastPlayedDate", &TodayText};

    // Daily counters, zeroed by CheckDailyDate.
    static inline IntPref ReviveToWatchToday{"ReviveToWatchToday", 0};
    static inline IntPref PlayGetByAdCount{"PlayGetByAdCount", 0};
    static inline IntPref NumberOfDailyGamePlayed{"NumberOfDailyGamePlayed", 0};
    static inline IntPref NumberOfDailyDestroBlock{"NumberOfDailyDestroBlock", 0};
    static inline IntPref NumberOfDailyDownBoss{"NumberOfDailyDownBoss", 0};
    static inline IntPref NumberOfDailyScore{"NumberOfDailyScore", 0};
    static inline IntPref NumberOfDailyTurn{"NumberOfDailyTurn", 0};

    // Lifetime counters (missions read them by key).
    static inline IntPref NumberOfGamePlayed{"NumberOfGamePlayed", 0};
    static inline IntPref NumberOfTurn{"NumberOfTurn", 0};
    static inline IntPref NumberOfDestroBlock{"NumberOfDestroBlock", 0};
    static inline IntPref NumberOfDestroBlockBySkill{"NumberOfDestroBlockBySkill", 0};
    static inline IntPref NumberOfGetBall{"NumberOfGetBall", 0};
    static inline IntPref NumberOfAllClear{"NumberOfAllClear", 0};
    static inline IntPref NumberOfScore{"NumberOfScore", 0};
    static inline IntPref NumberOfStageClear{"NumberOfStageClear", 0};
    static inline IntPref NumberOfDownBoss{"NumberOfDownBoss", 0};
    static inline IntPref NumberOfHitDamage{"NumberOfHitDamage", 0};
    static inline IntPref NumberOfUpgrade{"NumberOfUpgrade", 0};
    static inline IntPref NumberOfGetGold{"NumberOfGetGold", 0};
    static inline IntPref NumberOfGetGem{"NumberOfGetGem", 0};
    static inline IntPref NumberOfGetBook{"NumberOfGetBook", 0};

    // Play statistics over finished plays (the player's page).
    static inline IntPref CountPlay{"CountPlay", 0};
    static inline IntPref CountBreakBricks{"CountBreakBricks", 0};
    static inline IntPref CountAllClear{"CountAllClear", 0};
    static inline IntPref CountLuckyBonus{"CountLuckyBonus", 0};
    static inline IntPref CountHighestCombo{"CountHighestCombo", 0};

    // Experience needed for the next level: 500 L (L - 1) + L in 32-bit ints (1, 1002, 3003, ...).
    static float PlayerMaxExp();

    // The run state carried from the menus into the play scene; never stored.
    static inline RunStateField<int, &RunState::SelectStageNo> SelectStageNo;
    static inline RunStateField<int, &RunState::SelectStageTurnCount> SelectStageTurnCount;
    // The stage table's start health of the chosen stage; the play field's health has its own rule.
    static inline RunStateField<int, &RunState::SelectStageStartHealth> SelectStageStartHealth;
    static inline RunStateField<bool, &RunState::BossStage> BossStage;
    static inline RunStateField<bool, &RunState::IsFirstClear> IsFirstClear;

    // The run counters of a finished play, as PlayManager holds them.
    struct RunCounters {
        int countPlay = 0;
        int countBreakeBrick = 0;
        int countAllClear = 0;
        int countLuckyBonus = 0;
        int countHighestCombo = 0;
    };
    // Adds a finished play's counters to the play statistics.
    static void SaveData(const RunCounters& run);

    // The day roll-over: once per local calendar date on which it runs, however many days passed.
    static void CheckDailyDate();
    static void ResetAllMissions();

    static bool IsMissionCompleted(std::string_view missionName);
    static void CompleteMission(std::string_view missionName);
    static int GetMissionIndex(std::string_view missionName);
    static void SetMissionIndex(std::string_view missionName, int value);

    // Keyed families of other systems, kept here so the key texts live in one place.
    static std::string ballKey(int characterId);            // "ball 3": character owned (flag)
    static std::string characterLevelKey(int characterId);  // "characterLevel 3": upgrade level
    static std::string iconUnlockKey(int iconNumber);       // "Icon_Unlock3": profile icon owned (flag)
    static bool isBallOwned(int characterId);
    static void setBallOwned(int characterId, bool owned);
    static int characterLevel(int characterId);  // default 1
    static void setCharacterLevel(int characterId, int level);
    static bool isIconUnlocked(int iconNumber);
    static void setIconUnlocked(int iconNumber, bool unlocked);

    static inline CurrencyRefresh onCurrencyChanged;
};
