/*
 * Lets the autoplay bot loose on a prepared save and judges it by the state it leaves, not by the
 * buttons it presses. The level, currencies and game counters are set before the bot starts, as
 * they decide what it can claim, buy and upgrade. Afterwards the test works out the best owned
 * dragon from the catalogue by itself, and compares it with the bot's selection and closing record
 * line.
 */
#include "GameBotFixture.hpp"

#include "game/RunOptions.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/autoplay/GameBot.hpp"
#include "game/play/autoplay/RecordLine.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/CharacterStats.hpp"
#include "game/progression/LimitManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// The whole-game bot on the home screen of a returning player with money to spend: everything it does
// there goes through the screens' own buttons.
class CollectionBotTest : public GameBotFixture {};

TEST_F(CollectionBotTest, TheBotTakesTheGiftHatchesPicksUpgradesAndClaimsOnHome) {
    GameData::notFirstTimeRun = true;
    GameData::setBallOwned(0, true);
    GameData::PlayerLevel = 10;
    GameData::Gem = 900;
    GameData::Coin = 20000;
    GameData::Book = 2;
    GameData::NumberOfDailyGamePlayed = 5;
    // 25 games cover the ten-game campaign twice with 5 left over, which is where the mission
    // index of 3 checked below comes from.
    GameData::NumberOfGamePlayed = 25;
    GameBot* bot = StartBot(1);
    ASSERT_NE(bot, nullptr);
    // The checks below read a finished run, so a bot that is not done within the limit ends the
    // test here.
    ASSERT_TRUE(PlayUntilDone(*bot, 900));
    EXPECT_FALSE(bot->stuck());

    EXPECT_EQ(GameData::CanRewardDailyEvent, 0);
    EXPECT_EQ(GameData::DailyRewardOffer, 0);
    LimitManager* limit = LimitManager::Instance();
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->CanDailyGiftRareEggWatchAd());
    EXPECT_FALSE(limit->CanDailyGiftEpicEggWatchAd());
    EXPECT_TRUE(Heard("sound_play_sfx_revival")) << "an egg was opened";

    // The selection is the strongest dragon owned, and it has been upgraded.
    const BallSkinData* best = nullptr;
    int owned = 0;
    // Tuples compare from left to right: class decides first, then stars, and the level only
    // between dragons equal in both.
    auto rank = [](const BallSkinData& c) {
        return std::tuple(static_cast<int>(c.characterClass), c.Star, GameData::characterLevel(c.id));
    };
    for (const BallSkinData& c : CharacterDatas::Asset()->stageDifficultDatas) {
        if (!GameData::isBallOwned(c.id)) continue;
        ++owned;
        // The strict comparison keeps the earlier catalogue entry on a tie, so the bot's selection
        // has to settle ties the same way.
        if (!best || rank(c) > rank(*best)) best = &c;
    }
    ASSERT_NE(best, nullptr);
    EXPECT_GE(owned, 3) << "the starter and at least the two free eggs";
    EXPECT_EQ(GameData::SelectBallNum, best->id);
    EXPECT_GT(GameData::NumberOfUpgrade, 0);
    EXPECT_GT(GameData::characterLevel(best->id), 1);
    EXPECT_TRUE(Heard("sound_common_sfx_get_skinmp3")) << "the upgrade's sound";

    // Every claimable mission was claimed: the daily one, and the 10-game campaign twice.
    EXPECT_TRUE(GameData::IsMissionCompleted("NumberOfDailyGamePlayed"));
    EXPECT_EQ(GameData::GetMissionIndex("NumberOfGamePlayed"), 3);

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), RecordLine());
    EXPECT_NE(lines.back().find(" dragons=" + std::to_string(owned)), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(" top_level="), std::string::npos);
    EXPECT_NE(lines.back().find(" missions="), std::string::npos);
}

}  // namespace
