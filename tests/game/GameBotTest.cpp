#include "GameBotFixture.hpp"

#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/autoplay/AutoPlayer.hpp"
#include "game/play/autoplay/GameBot.hpp"
#include "game/play/autoplay/RecordLine.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole game as `--autoplay --runs N` plays it, from the splash on.
class GameBotTest : public GameBotFixture {};

TEST_F(GameBotTest, ANewPlayerIsPlayedFromTheSplashThroughTheTutorialAndTheStageList) {
    GameBot* bot = StartBot(2);
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(PlayUntilDone(*bot, 1200));
    EXPECT_FALSE(bot->stuck());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("RUN stage=1 ")) << "the tour's stage is stage 1: " << lines[0];
    EXPECT_TRUE(lines[1].starts_with("RUN stage=2 "))
        << "the second run is the list's open stage: " << lines[1];
    EXPECT_EQ(lines.back(), RecordLine());
    EXPECT_NE(lines.back().find(" best_stage=" + std::to_string(GameData::BestStage)), std::string::npos);
    EXPECT_TRUE(log.contains("Scene loaded: " + Data::scene_home));
    EXPECT_EQ(engine->activeScene().name(), Data::scene_home) << "the bot's game ends at home";
    // At home it named itself once and took the day's ad gift.
    EXPECT_EQ(static_cast<std::string>(GameData::NickName), "DragonBot");
    EXPECT_NE(
        lines.back().find(" nickname=DragonBot icon=" + std::to_string(GameData::Select_Icon.get()) + " "),
        std::string::npos)
        << lines.back();
    EXPECT_FALSE(LimitManager::Instance()->CanWatchAd());
}

// With no play left at home the bot refills, with a book while it has one, so every run it was asked
// for is played.
TEST_F(GameBotTest, WithNoPlayLeftTheBotRefillsAtHomeAndPlaysEveryRun) {
    GameData::notFirstTimeRun = true;
    GameData::NickName = "DragonBot";
    GameData::Book = 1;
    // Past the tutorial stage, which costs no play.
    GameData::BestStage = 2;
    GameBot* bot = StartBot(2);
    ASSERT_NE(bot, nullptr);
    LimitManager& limit = *LimitManager::Instance();
    limit.playCount = 0;
    limit.SavePlayData();
    ASSERT_TRUE(PlayUntilDone(*bot, 1200));
    EXPECT_FALSE(bot->stuck());
    EXPECT_EQ(bot->plan().runsDone, 2);
    EXPECT_EQ(limit.playCount, Data::maxPlayCount - 2) << "refilled, then two plays used";
}

// On a fresh record the bot follows the tour step by step, each dismissed by the control it points at;
// the tutorial homes have no other driver.
TEST_F(GameBotTest, OnAFreshRecordTheBotFollowsEveryStepOfTheTour) {
    GameBot* bot = StartBot(1);
    ASSERT_NE(bot, nullptr);
    std::vector<std::string> progress;
    const dv::Ref<GameBot> alive(bot);
    for (int frame = 0; frame < 1200 * 60 && alive && !bot->done(); ++frame) {
        const std::string now = TutorialManage::TourProgress();
        if (TutorialManage::Instance() && (progress.empty() || progress.back() != now))
            progress.push_back(now);
        engine->runFrames(1);
    }
    ASSERT_TRUE(alive && bot->done());
    EXPECT_FALSE(bot->stuck());
    // The tutorial stage's own how-to card is a step of the tour too.
    const std::vector<std::string> expected = {
        "Tour Welcome", "Tour Egg Shop", "Tour Hatch",   "none",           "Tour Take",   "Tour Back",
        "Tour Stages",  "Tour Stage",    "none",         "TutorialAim",    "none",        "Tour Result",
        "none",         "Tour Dragons",  "Tour Upgrade", "Tour Team Back", "Tour Finish", "done"};
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(lines.back().ends_with(" tour=done")) << lines.back();
}

// Between runs the bot opens my page's icon strip, swipes to the cheapest icon its coins pay for, buys
// it through the confirm popup and puts it on; the record line shows it.
TEST_F(GameBotTest, AtHomeTheBotBuysTheCheapestIconItCanPayForAndPutsItOn) {
    GameData::notFirstTimeRun = true;
    GameData::NickName = "DragonBot";
    GameData::BestStage = 2;
    GameData::Coin = 900;
    GameBot* bot = StartBot(1);
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(PlayUntilDone(*bot, 1200));
    EXPECT_FALSE(bot->stuck());
    // The list's second icon costs 500 coins, the third 800: the cheaper one, once.
    EXPECT_TRUE(GameData::isIconUnlocked(1));
    EXPECT_FALSE(GameData::isIconUnlocked(2));
    EXPECT_EQ(GameData::Select_Icon.get(), 1);
    EXPECT_TRUE(log.contains("Click_Buy"));
    EXPECT_NE(lines.back().find(" icon=1 "), std::string::npos) << lines.back();
}

TEST_F(GameBotTest, AReturningPlayerGoesFromTheListThroughTwoStagesAndEverythingIsKept) {
    GameData::notFirstTimeRun = true;
    GameData::BestStage = 1;
    GameData::PlayerLevel = 2;
    GameBot* bot = StartBot(2);
    ASSERT_NE(bot, nullptr);
    // The bot plays; once a volley of a run has broken blocks and scored, the enemy falls, so that both
    // runs clear and pay.
    const dv::Ref<GameBot> alive(bot);
    int volleysAtStart = -1;
    for (int frame = 0; frame < 600 * 60 && alive && !bot->done(); ++frame) {
        engine->runFrames(1);
        CtrEnemy* enemy = CtrEnemy::instance();
        const int volleys = bot->autoPlayer()->counters().volleys;
        if (!enemy || !enemy->isGamePlay) {
            volleysAtStart = -1;
            continue;
        }
        if (volleysAtStart < 0) volleysAtStart = volleys;
        const PlayManager* playManager = PlayManager::Instance();
        if (volleys > volleysAtStart && playManager->score > 0 && playManager->countBreakeBrick > 0) {
            for (int hit = 0; hit < 10000 && enemy->isGamePlay; ++hit) enemy->Hit({0, 0, 0}, true);
        }
    }
    ASSERT_TRUE(alive && bot->done());
    EXPECT_FALSE(bot->stuck());

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("RUN stage=2 boss=0 ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" outcome=clear")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("RUN stage=3 boss=0 ")) << "the result's next stage: " << lines[1];
    EXPECT_TRUE(lines[1].ends_with(" outcome=clear")) << lines[1];
    std::vector<std::string> scenes;
    for (const auto& entry : log.entries()) {
        if (entry.message.starts_with("Scene loaded: ")) scenes.push_back(entry.message.substr(14));
    }
    const std::vector<std::string> tail = {Data::scene_home, Data::scene_play,   Data::scene_result,
                                           Data::scene_play, Data::scene_result, Data::scene_home};
    ASSERT_GE(scenes.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(scenes.end() - static_cast<long>(tail.size()), scenes.end()), tail);

    // Two first clears at level 2 and up: coins, gems, experience, the best stage and score.
    EXPECT_EQ(GameData::BestStage, 3);
    // Earned, not held: the home screens may spend what the results paid.
    EXPECT_GE(GameData::NumberOfGetGold, 2 * 500);
    EXPECT_GE(GameData::NumberOfGetGem, 2 * 25);
    EXPECT_GT(GameData::BestScore, 0);
    EXPECT_GT(static_cast<int>(GameData::PlayerLevel) * 10000 + GameData::PlayerExp, 2 * 10000);
    EXPECT_EQ(LimitManager::Instance()->playCount, Data::maxPlayCount - 2);
    const std::string record = lines.back();
    EXPECT_EQ(record, RecordLine());
    for (const std::string& field : std::vector<std::string>{
             "level=" + std::to_string(GameData::PlayerLevel), " coins=" + std::to_string(GameData::Coin),
             " gems=" + std::to_string(GameData::Gem), " books=" + std::to_string(GameData::Book),
             " best_stage=3", " best_score=" + std::to_string(GameData::BestScore), " plays_left=4"}) {
        EXPECT_NE(record.find(field), std::string::npos) << field << " in " << record;
    }

    const int coins = GameData::Coin;
    const int level = GameData::PlayerLevel;
    const float exp = GameData::PlayerExp;
    restartApp();
    EXPECT_EQ(GameData::BestStage, 3);
    EXPECT_EQ(GameData::Coin, coins);
    EXPECT_EQ(GameData::PlayerLevel, level);
    EXPECT_FLOAT_EQ(GameData::PlayerExp, exp);
}

}  // namespace
