#include "MenuFixture.hpp"

#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/autoplay/GameBot.hpp"
#include "game/play/autoplay/RecordLine.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/TutorialManage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole game as `--autoplay --runs N` plays it, from the splash on.
class GameBotTest : public MenuTest {
  protected:
    GameBot* StartBot(int runs) {
        Options options;
        options.autoplay = true;
        options.runs = runs;
        options.headless = true;
        SetUpPlay(options);
        GameBot* bot = dv::FindObjectOfType<GameBot>();
        if (!bot) return nullptr;
        bot->settings.quitWhenDone = false;
        bot->writeLine = [this](const std::string& line) { lines.push_back(line); };
        engine->LoadScene(setup.firstScene);
        engine->Tick(0);
        return bot;
    }

    ::testing::AssertionResult PlayUntilDone(GameBot& bot, double maxSeconds) {
        const dv::Ref<GameBot> alive(&bot);
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            if (!alive) return ::testing::AssertionFailure() << "the bot is gone";
            if (bot.done()) return ::testing::AssertionSuccess();
            engine->RunFrames(1);
        }
        return ::testing::AssertionFailure()
               << "not done in " << maxSeconds << " s, on " << engine->activeScene().name();
    }

    std::vector<std::string> lines;
};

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
        engine->RunFrames(1);
    }
    ASSERT_TRUE(alive && bot->done());
    EXPECT_FALSE(bot->stuck());
    // The tutorial stage's own how-to card is a step of the tour too.
    const std::vector<std::string> expected = {"Tour Welcome", "Tour Stage",  "none",
                                               "TutorialAim",  "none",        "Tour Result",
                                               "none",         "Tour Finish", "done"};
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(lines.back().ends_with(" tour=done")) << lines.back();
}

}  // namespace
