/*
 * Tests what a finished run pays and how the result screen hands it over, from the bare reward
 * sums to the screen driven through its buttons. The screen tests put a run's counters into
 * GameData and PlayManager, open the result scene, then step the engine until the count-ups, the
 * experience bar and the reward windows are done. The counters have to be set before the scene
 * opens, and the home, next and ad bonus buttons are pressed after Finish has seen the sequence
 * out. GameData is shared by the scenes a test opens, so looping tests set again what a case
 * depends on.
 */
#include "MenuFixture.hpp"

#include "engine/platform/AdsStandIn.hpp"
#include "engine/platform/AdsVideoOverlay.hpp"
#include "engine/platform/Url.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/RewardGetSystem.hpp"
#include "game/results/CtrResult.hpp"
#include "game/results/ResultRewards.hpp"
#include "game/stages/StageDifficultDataobject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The expected experience is 4 per turn, 0.04 per point, 9 per lucky bonus, 9 per all-clear and a
// fifth of the level's maximum: 80 + 120 + 9 + 0 + 600.6 = 809.6 for the first row. The coins fit
// 500 plus 1 per turn, 0.002 per point and 5 per lucky bonus or all-clear: 500 + 20 + 6 + 5 = 531.
// A boss doubles both sums. A run that broke no block pays nothing, whatever its other counters
// say.
TEST(ResultRewardsTest, ExperienceAndCoinsFollowTheRunAndDoubleOnABoss) {
    const struct {
        int turn, score, lucky, allClear;
        float maxExp;
        int broken;
        bool boss;
        float exp;
        int coin;
    } cases[] = {
        {20, 3000, 1, 0, 3003, 40, false, 809.6f, 531},  {20, 3000, 1, 0, 3003, 40, true, 1619.2f, 1062},
        {10, 0, 0, 2, 1, 1, false, 40 + 18 + 0.2f, 520}, {20, 3000, 1, 0, 3003, 0, false, 0, 0},
        {20, 3000, 1, 0, 3003, 0, true, 0, 0},
    };
    for (const auto& c : cases) {
        const ResultRewards r =
            ComputeResultRewards(c.turn, c.score, c.lucky, c.allClear, c.maxExp, c.broken, c.boss);
        // The flag for an empty run hangs on the broken blocks alone; the last two rows keep 20
        // turns and 3000 points and still expect it to be set.
        EXPECT_EQ(r.none, c.broken == 0) << c.turn << " " << c.boss;
        // The experience is a sum of float products, so it is compared with a tolerance, while the
        // coins are a whole number and must match exactly.
        EXPECT_NEAR(r.exp, c.exp, 0.01f) << c.score << " boss " << c.boss;
        EXPECT_EQ(r.coin, c.coin) << c.score << " boss " << c.boss;
    }
}

// The rows sit on both sides of each change of scene. Stages 6, 12 and 18 are bosses, but 18 uses
// the ten-line scene where the other two use the eight-line one. Stages 16 and 17 show that an
// eight-line scene does not by itself mean a boss, so the scene name and the boss flag have to be
// checked separately.
TEST(ResultRewardsTest, TheNextStageTableHasItsOwnVariantsAndBosses) {
    const struct {
        int c;
        const std::string& scene;
        bool boss;
    } cases[] = {
        {1, Data::scene_tutoPlay, false},   {2, Data::scene_play, false},
        {3, Data::scene_play, false},       {5, Data::scene_play, false},
        {6, Data::scene_play8Line, true},   {7, Data::scene_play, false},
        {10, Data::scene_play, false},      {12, Data::scene_play8Line, true},
        {13, Data::scene_play, false},      {15, Data::scene_play, false},
        {16, Data::scene_play8Line, false}, {17, Data::scene_play8Line, false},
        {18, Data::scene_play10Line, true}, {19, Data::scene_play, false},
    };
    for (const auto& c : cases) {
        const PlaySceneChoice choice = CtrResult::ChooseNextStageScene(c.c);
        EXPECT_EQ(choice.sceneName, c.scene) << c.c;
        EXPECT_EQ(choice.bossStage, c.boss) << c.c;
    }
}

// The result screen after a run: the run's counters set as the play scene leaves them, the screen
// loaded through PlayManager, its sequence stepped with the fixed clock.
class ResultTest : public MenuTest {
  protected:
    // The defaults are the run of the first reward row, worth 809.6 experience and 531 coins at
    // level 3. Tests change just the fields they are about, so altering a default shifts the
    // expected sums in several of them.
    struct Run {
        int stage = 7;
        bool boss = false;
        int score = 3000;
        int turn = 20;
        int lucky = 1;
        int allClear = 0;
        int broken = 40;
        bool firstClear = false;
    };

    void SetUp() override {
        dv::AdsStandIn::SetLoadDelaySeconds(0.05);
        dv::AdsStandIn::SetVideoSeconds(0.2);
        SetUpPlay({}, true);
        GameData::notFirstTimeRun = true;
        // Far from a level-up, unless a test wants one.
        GameData::PlayerLevel = 3;
        // Page openings are recorded instead of leaving the test. The lambda holds this fixture's
        // pointer, so it must not outlive the fixture; TearDown replaces it with an empty opener
        // for that reason.
        dv::Url::setOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { dv::Url::setOpenerForTests({}); }

    // Opens the given result scene as if the run had just ended and returns its controller, or
    // null when the scene could not be opened, so callers check the pointer before use. The settle
    // time is kept short by default so that a test can still look at the screen before its
    // count-ups are over. The controller belongs to the opened scene: after another call the
    // earlier pointer must not be used.
    CtrResult* ShowResult(const Run& run, const std::string& scene = Data::scene_result,
                          double settle = 0.05) {
        GameData::SelectStageNo = run.stage;
        GameData::BossStage = run.boss;
        GameData::IsFirstClear = run.firstClear;
        PlayManager* playManager = PlayManager::Instance();
        playManager->score = run.score;
        playManager->turn = run.turn;
        playManager->countLuckyBonus = run.lucky;
        playManager->countAllClear = run.allClear;
        playManager->countBreakeBrick = run.broken;
        playManager->countPlay = 0;
        if (!Open(scene, settle)) return nullptr;
        return dv::FindObjectOfType<CtrResult>();
    }

    // Steps until the sequence is over and the buttons are in, taking every reward window on the way.
    ::testing::AssertionResult Finish(CtrResult& result, double maxSeconds = 20) {
        // The limit is counted in frames at sixty a second, so the default 20 seconds are 1200
        // steps. It turns a sequence that hangs into a test failure instead of an endless loop.
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            // Looked up afresh on each frame, since the window may not exist and the loop must
            // cope with a null.
            RewardGetSystem* window = RewardGetSystem::instance();
            // A window that is already paying out is left alone; claiming it again would count the
            // same reward twice in claims.
            if (window && window->isOpen() && !window->isPaying()) {
                window->RewardGet();
                claims += 1;
            }
            // Three things must be over together: the count-ups, the experience bar and the reward
            // window. Checking the window as well matters with chained level-ups, where a second
            // claim opens after the first is paid.
            if (!result.isShow && !result.isExpAnimation && (!window || !window->isOpen())) {
                // The extra half second lets the buttons finish growing in, so that they can be
                // pressed as soon as this returns.
                engine->runSeconds(0.5);
                return ::testing::AssertionSuccess();
            }
            engine->runFrames(1);
        }
        return ::testing::AssertionFailure() << "the result sequence did not end";
    }

    std::vector<std::string> opened;
    // Reward windows taken by Finish, added up over the whole test and not reset between calls.
    int claims = 0;
};

// The same sums as in the reward table, now followed through the screen into the stored record.
// Level 3 needs 3003 experience, so even the doubled 1619.2 causes no level-up whose own reward
// would blur the coin count. The record is put back before each case because the payments add to
// it.
TEST_F(ResultTest, ARunPaysItsExperienceAndCoinsAndABossRunDoublesThem) {
    const struct {
        bool boss;
        int broken;
        float exp;
        int coin;
    } cases[] = {{false, 40, 809.6f, 531}, {true, 40, 1619.2f, 1062}, {false, 0, 0, 0}, {true, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.boss ? "boss, " : "") + std::to_string(c.broken) + " blocks");
        GameData::PlayerLevel = 3;
        GameData::PlayerExp = 0;
        GameData::Coin = 0;
        Run run;
        run.boss = c.boss;
        run.broken = c.broken;
        CtrResult* result = ShowResult(run);
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(Finish(*result));
        EXPECT_NEAR(GameData::PlayerExp, c.exp, 0.01f);
        EXPECT_EQ(GameData::Coin, c.coin);
        EXPECT_EQ(GameData::PlayerLevel, 3);
        EXPECT_EQ(result->textCoin->text(), c.broken ? Utility::ChangeThousandsSeparator(c.coin) : "0");
        if (c.broken) {
            // The log shows the separate terms before any boss doubling, which is why these lines
            // are the same for both paying cases: 20 turns give 80, 3000 points give 120, one
            // lucky bonus gives 9 and a fifth of 3003 gives 600.6. Only the total line differs.
            EXPECT_TRUE(log.contains("(exp_vTurn * sTurn) = 80"));
            EXPECT_TRUE(log.contains("(exp_vScore * sScore) = 120"));
            EXPECT_TRUE(log.contains("(exp_vLucky * sLucky)= 9"));
            EXPECT_TRUE(log.contains("(exp_vAllClear * sAllClear) = 0"));
            EXPECT_TRUE(log.contains(" (GameData.PlayerMaxExp * 0.2f)= 600.6"));
            EXPECT_TRUE(log.contains(c.boss ? "get exp = 1619.2" : "get exp = 809.6"));
        }
        EXPECT_EQ(result->BossStageIcon->activeSelf(), c.boss);
        EXPECT_EQ(result->BonusText->text(), c.boss ? "Boss Bonus!" : "");
        // Without this, a later case could find the lines that an earlier one had logged and pass
        // on them.
        log.clear();
    }
}

// Follows the count-up through time: first the old best, then a score on its way, then the final
// score with the ribbon, and after Finish the new best both on screen and in the record. The
// checks before Finish depend on the short settle time of ShowResult.
TEST_F(ResultTest, ANewBestScoreShowsTheRibbonCountsTheBestUpAndIsStored) {
    GameData::BestScore = 1200;
    GameData::Coin = 0;
    Run run;
    run.score = 4321;
    run.turn = 33;
    CtrResult* result = ShowResult(run);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->textBestScore->text(), "1,200") << "the stored best until the count-up";
    EXPECT_EQ(result->textTurn->text(), "Turn 33");
    EXPECT_EQ(result->textStage->text(), "7");
    EXPECT_TRUE(PlayManager::Instance()->commonUI->_CoinGem->gameObject().activeSelf())
        << "the currency bar is back after the play scene hid it";
    engine->runSeconds(0.25);
    // The thousands separator of a four-digit score sits at index 1 and is removed before parsing,
    // so "2,150" reads as 2150. With the separator left in, stoi would stop at it and give 2.
    const int midway = std::stoi(std::string(result->textScore->text()).erase(1, 1));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 4321);
    // About 0.75 s have now passed since the scene opened, settle time included, and the score
    // count-up has to be complete.
    engine->runSeconds(0.45);
    EXPECT_EQ(result->textScore->text(), "4,321");
    EXPECT_TRUE(result->objRibon->activeSelf());
    EXPECT_TRUE(Heard(SoundList::sound_gameover_sfx_newhighscore));
    EXPECT_TRUE(PlayManager::Instance()->isCameraSound);
    ASSERT_TRUE(Finish(*result));
    Shot("result_new_record");
    EXPECT_EQ(result->textBestScore->text(), "4,321");
    EXPECT_EQ(GameData::BestScore, 4321);
    EXPECT_EQ(GameData::BestTurn, 33);
    EXPECT_EQ(GameData::Score, 4321);
    EXPECT_EQ(GameData::Turn, 33);
    EXPECT_EQ(GameData::CountPlay, 1) << "the run is banked";
    EXPECT_EQ(GameData::CountBreakBricks, 40);
    EXPECT_FLOAT_EQ(result->buttonHome->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(result->buttonPlay->transform().localScale().x, 1);
}

// The default run's 3000 points and 20 turns are both below the stored 9000 and 50, so neither
// value may be overwritten.
TEST_F(ResultTest, AScoreBelowTheBestKeepsTheBestAndShowsNoRibbon) {
    GameData::BestScore = 9000;
    GameData::BestTurn = 50;
    CtrResult* result = ShowResult({});
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Finish(*result));
    // The ribbon counts as hidden either when it is inactive or when it is active but scaled to
    // nothing; the test accepts both.
    EXPECT_FALSE(result->objRibon->activeSelf() && result->objRibon->transform().localScale().x > 0);
    EXPECT_EQ(result->textBestScore->text(), "9,000");
    EXPECT_EQ(GameData::BestScore, 9000);
    EXPECT_EQ(GameData::BestTurn, 50);
}

// Level 1 needs a single point of experience. This run earns 40 + 40 + 0.2 = 80.2, so 79.2 are
// carried into level 2, where the bar stands at 79.2 / 1002, about 0.08. The coins are the run's
// own 500 + 10 + 2 = 512 plus the level-up reward, which arrives through one reward window.
TEST_F(ResultTest, AtLevelOneAnyRewardLevelsUpAndTheRestCarriesIntoLevelTwo) {
    GameData::PlayerLevel = 1;
    GameData::PlayerExp = 0;
    GameData::Coin = 0;
    GameData::Gem = 0;
    GameData::Book = 0;
    Run run;
    run.score = 1000;
    run.turn = 10;
    run.lucky = 0;
    CtrResult* result = ShowResult(run);
    ASSERT_NE(result, nullptr);
    const float e = 10 * 4 + 1000 * 0.04f + 1 * 0.2f;
    ASSERT_TRUE(Finish(*result));
    Shot("result_level_up");
    EXPECT_EQ(GameData::PlayerLevel, 2);
    EXPECT_NEAR(GameData::PlayerExp, e - 1, 0.01f);
    EXPECT_NEAR(result->slideExpBar->value(), (e - 1) / 1002, 0.01f);
    EXPECT_EQ(result->textLv->text(), "2");
    EXPECT_TRUE(result->levelupText->gameObject().activeSelf());
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(GameData::Coin, 512 + CtrResult::kLevelUpCoin);
    EXPECT_EQ(GameData::Gem, CtrResult::kLevelUpGem);
    EXPECT_EQ(GameData::Book, CtrResult::kLevelUpBook);
}

TEST_F(ResultTest, ChainedLevelUpsEachPayTheirOwnRewardWindow) {
    GameData::PlayerLevel = 1;
    GameData::PlayerExp = 0;
    GameData::Coin = 0;
    GameData::Gem = 0;
    GameData::Book = 0;
    Run run;
    // e = 4 T + 0.04 S + 0.2: enough for level 1 (1) and level 2 (1002) with 500 left over.
    run.turn = 0;
    run.lucky = 0;
    // Solves the experience formula for the score: 1502.8 / 0.04 is 37570, and one more point
    // guards against the cast rounding down. That score pays about 1503.04, which covers 1 + 1002
    // and leaves 500.04, hence the tolerance of 1 on the carried experience.
    run.score = static_cast<int>((1 + 1002 + 500 - 0.2f) / 0.04f) + 1;
    CtrResult* result = ShowResult(run);
    ASSERT_NE(result, nullptr);
    // Both level-ups come before the first window is taken: the second waits for the first.
    engine->runSeconds(2.5);
    RewardGetSystem* window = RewardGetSystem::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOpen());
    // One claim is open and one is queued. The open window still holds a single level's coins, so
    // the two rewards have not been merged.
    EXPECT_EQ(window->waitingClaims(), 1);
    EXPECT_EQ(window->gold, CtrResult::kLevelUpCoin);
    ASSERT_TRUE(Finish(*result));
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(GameData::PlayerLevel, 3);
    EXPECT_NEAR(GameData::PlayerExp, 500, 1);
    // With no turns and no bonuses the run's coins come down to the score part and the base:
    // 75.142 + 500, cut to 575.
    const int runCoins = static_cast<int>(run.score * 0.002f + 500);
    EXPECT_EQ(GameData::Coin, runCoins + 2 * CtrResult::kLevelUpCoin);
    EXPECT_EQ(GameData::Gem, 2 * CtrResult::kLevelUpGem);
    EXPECT_EQ(GameData::Book, 2 * CtrResult::kLevelUpBook);
}

// A record with level 0 must neither show 0 nor stall the bar. It is treated as level 1, so the
// default run's experience passes the one point needed and ends at level 2.
TEST_F(ResultTest, AStoredLevelBelowOneReadsAsLevelOne) {
    GameData::PlayerLevel = 0;
    GameData::PlayerExp = 0;
    CtrResult* result = ShowResult({});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->textLv->text(), "1");
    ASSERT_TRUE(Finish(*result));
    EXPECT_EQ(GameData::PlayerLevel, 2);
}

// The bonus arrives while the bar is still moving towards the run's own total. If either side
// wrote back a total it had taken earlier, the other's experience would be lost, so the final sum
// is the real check here.
TEST_F(ResultTest, TheAdBonusTakenWhileTheBarMovesKeepsItsExperience) {
    GameData::PlayerLevel = 3;
    GameData::PlayerExp = 0;
    GameData::Coin = 0;
    GameData::Gem = 0;
    Run run;
    run.firstClear = true;
    CtrResult* result = ShowResult(run);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->AdditionalRewardButton->activeSelf());
    // The rewards start after the count-ups; the bar then moves for half a second.
    for (int frame = 0; frame < 300 && !result->sliderAnim; ++frame) engine->runFrames(1);
    // Three more frames put the bar inside its half-second movement; the assertion after them
    // makes sure that the bonus really lands during it.
    engine->runFrames(3);
    ASSERT_TRUE(result->sliderAnim);
    result->CompleteAddReward();
    EXPECT_FALSE(result->AdditionalRewardButton->activeSelf());
    ASSERT_TRUE(Finish(*result));
    // The bonus is a tenth of the level's maximum: 809.6 + 300.3 = 1109.9. That stays under 3003,
    // so no level-up changes the sums. The 25 gems in the later check come from the first clear.
    EXPECT_NEAR(GameData::PlayerExp, 809.6f + 3003 * 0.1f, 0.05f);
    EXPECT_EQ(GameData::Coin, 531 + CtrResult::kAdBonusCoin);
    EXPECT_EQ(GameData::Gem, 25 + CtrResult::kAdBonusGem);
    EXPECT_FALSE(LimitManager::Instance()->CanWatchRewardAd()) << "the watched ad is counted";
}

TEST_F(ResultTest, TheAdBonusButtonWatchesAVideoAndPays) {
    GameData::PlayerLevel = 3;
    GameData::Gem = 0;
    Run run;
    run.firstClear = true;
    CtrResult* result = ShowResult(run);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Finish(*result));
    ASSERT_TRUE(Press(result->AdditionalRewardButton.get()));
    bool closed = false;
    // The close button appears some time after the video starts, so it is looked for on each
    // frame, for at most 600 frames. The loop also goes on when a press does not land, and ends
    // with the first one that does.
    for (int frame = 0; frame < 600 && !closed; ++frame) {
        engine->runFrames(1);
        if (dv::AdsVideoOverlay* video = dv::AdsStandIn::CurrentVideo(); video && video->closeButtonShown()) {
            closed = Press(&video->closeButton()->gameObject());
        }
    }
    ASSERT_TRUE(closed) << "the video's close button can be pressed";
    // The bonus is paid after the video has closed, so the engine has to run on before the gems
    // are compared.
    engine->runSeconds(1.5);
    EXPECT_EQ(GameData::Gem, 25 + CtrResult::kAdBonusGem);
    EXPECT_FALSE(result->AdditionalRewardButton->activeSelf());
}

TEST_F(ResultTest, TheBonusIsOfferedOnlyAfterAFirstClearOutsideTheTutorial) {
    const struct {
        bool firstClear;
        const std::string& scene;
        bool offered;
    } cases[] = {{true, Data::scene_result, true},
                 {false, Data::scene_result, false},
                 {true, Data::scene_tutoResult, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene + (c.firstClear ? " first clear" : ""));
        Run run;
        run.firstClear = c.firstClear;
        CtrResult* result = ShowResult(run, c.scene);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->AdditionalRewardButton->activeSelf(), c.offered);
    }
}

// A stage's first clear pays 25 gems; a boss doubles them and adds a book. Neither case levels up,
// which would bring gems and books of its own: experience is not reset in between, but from zero
// the two runs reach 809.6 + 1619.2 = 2428.8, still short of 3003.
TEST_F(ResultTest, AFirstClearPaysGemsAndABossFirstClearABookToo) {
    const struct {
        bool boss;
        int gems;
        int books;
    } cases[] = {{false, 25, 0}, {true, 50, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss ? "boss" : "stage");
        GameData::PlayerLevel = 3;
        GameData::Gem = 0;
        GameData::Book = 0;
        Run run;
        run.boss = c.boss;
        run.firstClear = true;
        CtrResult* result = ShowResult(run);
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(Finish(*result));
        EXPECT_EQ(GameData::Gem, c.gems);
        EXPECT_EQ(GameData::Book, c.books);
        EXPECT_EQ(result->bookObject->activeSelf(), c.books > 0);
        // The flag is used up by the payment, so opening a result again does not pay the first
        // clear twice.
        EXPECT_FALSE(GameData::IsFirstClear);
    }
}

// Stage 6 asks whatever the number of games, and games 20 and 40 ask on another stage. Games 21
// and 39 show that the counts must match exactly, and the last row shows that a rating already
// given silences a stage and game that would both ask.
TEST_F(ResultTest, TheRatingRequestComesAtStageSixAndTheTwentiethAndFortiethGame) {
    const struct {
        int stage;
        int games;
        bool rated;
        bool asked;
    } cases[] = {{6, 3, false, true},   {3, 20, false, true},  {3, 40, false, true},
                 {3, 21, false, false}, {7, 39, false, false}, {6, 20, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " game " + std::to_string(c.games));
        GameData::NumberOfGamePlayed = c.games;
        GameData::GiveStarRating = c.rated;
        Run run;
        run.stage = c.stage;
        CtrResult* result = ShowResult(run);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->giveRatingPanel->activeSelf(), c.asked);
    }
    GameData::GiveStarRating = false;
    Run run;
    run.stage = 6;
    CtrResult* result = ShowResult(run);
    ASSERT_NE(result, nullptr);
    engine->runSeconds(0.5);
    Shot("result_rating");
    ASSERT_TRUE(Press("ButtonRate"));
    EXPECT_TRUE(GameData::GiveStarRating);
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{Data::url_app}) << "the store page, through the URL opener";
}

TEST_F(ResultTest, NextStagePlaysTheFollowingStageAndClearsTheBossFlag) {
    GameData::BestStage = 6;
    // Stage 6 would otherwise bring up the rating request over this result.
    GameData::GiveStarRating = true;
    Run run;
    run.stage = 6;
    run.boss = true;
    CtrResult* result = ShowResult(run);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Finish(*result));
    // Read after the sequence and right before the press, so the difference checked below is the
    // play spent on the next stage.
    const int plays = LimitManager::Instance()->playCount;
    ASSERT_TRUE(Press("Button Next"));
    ASSERT_TRUE(Reach(Data::scene_play, 10, 0.1));
    EXPECT_EQ(GameData::SelectStageNo, 7);
    EXPECT_FALSE(GameData::BossStage) << "so the next result pays no boss bonus";
    EXPECT_EQ(GameData::SelectStageTurnCount, StageDifficultDataobject::Asset()->Entry(7).TurnAmount);
    EXPECT_EQ(LimitManager::Instance()->playCount, plays - 1);
}

// Out of plays, the next button opens the refill popup and stays in the result scene. Three ad
// refills still leave the ad on offer and four do not, so the rows stand on both sides of the
// limit.
TEST_F(ResultTest, WithNoPlayLeftNextOffersTheRefillPopup) {
    const struct {
        int adRefills;
        bool adOffered;
    } cases[] = {{0, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adRefills);
        LimitManager::Instance()->playCount = 0;
        GameData::PlayGetByAdCount = c.adRefills;
        CtrResult* result = ShowResult({});
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(Finish(*result));
        ASSERT_TRUE(Press("Button Next"));
        EXPECT_TRUE(result->PlayCountRechargePopUp->activeSelf());
        EXPECT_EQ(result->AdPlayGetButton->activeSelf(), c.adOffered);
        // The remaining time has five characters with the colon in the middle, as in "09:41". The
        // size is checked first so that reading index 2 stays within the text.
        EXPECT_EQ(result->RechargeTimeText->text().size(), 5u) << result->RechargeTimeText->text();
        EXPECT_EQ(result->RechargeTimeText->text()[2], ':');
        EXPECT_EQ(engine->activeScene().name(), Data::scene_result);
    }
    Shot("result_refill");
}

// The first press has no book to spend: it sounds an error, leaves the popup open and changes
// nothing. The second one takes one of two books, fills the plays up and starts stage 8, which
// costs a play at once and leaves one less than the maximum.
TEST_F(ResultTest, ABookRefillsThePlaysAndGoesOnAndWithoutOneItIsRefused) {
    LimitManager::Instance()->playCount = 0;
    GameData::Book = 0;
    CtrResult* result = ShowResult({});
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Finish(*result));
    ASSERT_TRUE(Press("Button Next"));
    ASSERT_TRUE(Press("ButtonRefillByBook"));
    EXPECT_TRUE(Heard(SoundList::sound_common_sfx_error));
    EXPECT_TRUE(result->PlayCountRechargePopUp->activeSelf());
    EXPECT_EQ(LimitManager::Instance()->playCount, 0);

    GameData::Book = 2;
    ASSERT_TRUE(Press("ButtonRefillByBook"));
    EXPECT_EQ(GameData::Book, 1);
    ASSERT_TRUE(Reach(Data::scene_play, 10, 0.1));
    EXPECT_EQ(GameData::SelectStageNo, 8);
    EXPECT_EQ(LimitManager::Instance()->playCount, Data::maxPlayCount - 1);
}

TEST_F(ResultTest, AnAdRefillCountsTheRefillAndGoesOn) {
    LimitManager::Instance()->playCount = 0;
    GameData::PlayGetByAdCount = 1;
    CtrResult* result = ShowResult({});
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Finish(*result));
    ASSERT_TRUE(Press("Button Next"));
    ASSERT_TRUE(Press(result->AdPlayGetButton.get()));
    // Closing the video starts the next stage by itself, so the loop ends when the result scene is
    // left. The outcome of a press is not looked at, because the next frame simply tries again.
    for (int frame = 0; frame < 600 && engine->activeScene().name() == Data::scene_result; ++frame) {
        engine->runFrames(1);
        if (dv::AdsVideoOverlay* video = dv::AdsStandIn::CurrentVideo(); video && video->closeButtonShown()) {
            Press(&video->closeButton()->gameObject());
        }
    }
    ASSERT_TRUE(Reach(Data::scene_play, 10, 0.1));
    EXPECT_EQ(GameData::PlayGetByAdCount, 2);
    EXPECT_EQ(LimitManager::Instance()->playCount, Data::maxPlayCount - 1);
}

// The key is released between the two presses, so the second one counts as a new press and not as
// the first still held down.
TEST_F(ResultTest, TheBackKeyLeadsHomeOnlyOnceTheSequenceIsOver) {
    CtrResult* result = ShowResult({});
    ASSERT_NE(result, nullptr);
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    engine->runFrames(5);
    EXPECT_FALSE(PlayManager::Instance()->isLoadScene) << "ignored while the result counts up";
    dv::Input::QueueKeyUp(dv::KeyCode::Escape);
    ASSERT_TRUE(Finish(*result));
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    engine->runFrames(2);
    dv::Input::QueueKeyUp(dv::KeyCode::Escape);
    EXPECT_TRUE(Reach(Data::scene_home));
}

// The tutorial result is its own scene with no button for another stage. Starting at level 1, the
// run is sure to level up and open the reward window, whose gold is the tutorial's amount and
// which offers no ad for doubling it. The home button then leads to the tutorial's next home scene
// instead of the usual one.
TEST_F(ResultTest, TheTutorialResultPaysItsExtraCoinsWithoutAnAdAndLeadsToTheTour) {
    GameData::PlayerLevel = 1;
    GameData::PlayerExp = 0;
    GameData::Coin = 0;
    Run run;
    run.stage = 1;
    CtrResult* result = ShowResult(run, Data::scene_tutoResult);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isTutorial);
    EXPECT_FALSE(result->buttonPlay);
    RewardGetSystem* window = RewardGetSystem::instance();
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 300 && !window->isOpen(); ++frame) engine->runFrames(1);
    ASSERT_TRUE(window->isOpen());
    engine->runSeconds(0.3);
    EXPECT_EQ(window->gold, CtrResult::kTutorialLevelUpCoin) << "the tutorial's coins replace the 400";
    EXPECT_FALSE(window->AdButton->activeSelf());
    Shot("result_tutorial_reward");
    ASSERT_TRUE(Finish(*result));
    ASSERT_TRUE(Press("Button Home"));
    EXPECT_TRUE(Reach(Data::scene_home_Tuto2));
}

}  // namespace

namespace {

// Every block of the screen lies on it whole and none covers another, on a small and a tall phone.
TEST_F(ResultTest, TheResultScreenStandsWholeOnSmallAndTallScreens) {
    const struct { int width, height; } sizes[] = {{540, 960}, {1080, 2400}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // SetUp has already started the app at its default size. The screen size is given to
        // SetUpPlay, so each size needs a restarted app and its record values set once more.
        restartApp();
        SetUpPlay({}, true, size.width, size.height);
        GameData::notFirstTimeRun = true;
        GameData::PlayerLevel = 3;
        Run run;
        // A boss's first clear fills the screen the most: the gems, the book and the ad bonus
        // button are then shown together.
        run.boss = true;
        run.firstClear = true;
        CtrResult* result = ShowResult(run);
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(Finish(*result));
        Shot("result_" + std::to_string(size.width) + "x" + std::to_string(size.height));
        const char* blocks[] = {"Title Card",
                                "ScorePanel",
                                "LevelPanel",
                                "coinObject",
                                "gemObject",
                                "bookObject",
                                "AdditionalRewardButton",
                                "Button Home",
                                "Button Next"};
        std::vector<dv::Rect> rects;
        for (const char* name : blocks) {
            dv::GameObject* object = dv::GameObject::Find(name);
            ASSERT_NE(object, nullptr) << name;
            // The cast is unchecked, so a name added to the list has to belong to a UI object.
            const dv::Rect r = static_cast<dv::RectTransform&>(object->transform()).worldRect();
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.x + r.width, static_cast<float>(size.width)) << name;
            EXPECT_LE(r.y + r.height, static_cast<float>(size.height)) << name;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const dv::Rect& o = rects[i];
                // Two rectangles overlap when they cross on both axes. The comparisons are strict,
                // so blocks that merely share an edge pass. Each block is compared with those
                // before it in the list, which covers each pair once.
                const bool overlap = r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
                                     o.y < r.y + r.height;
                EXPECT_FALSE(overlap) << name << " covers " << blocks[i];
            }
            rects.push_back(r);
        }
    }
}

}  // namespace
