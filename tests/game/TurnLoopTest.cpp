/*
 * Plays runs through the block field fixture and checks what each step of the turn loop leaves
 * behind: row health, the lock, scores, counters and the continue button. Values that the start-up
 * reads go into GameData or PlayManager before Start; then NextTurn, GameOver or GameClear acts
 * and Step lets simulated time pass. Those values outlive a single run, so the tables that start
 * one run per case call restartApp first. The times given to Step are part of the checks, because
 * rows move and the lock opens over several tenths of a second.
 */
#include "BlockFieldFixture.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "game/frame/PlayManager.hpp"

#include <memory>

namespace {

using TurnLoopTest = BlockFieldTest;

// Damage comes before stage in these rows, while the table of the next test has the stage first.
TEST(TurnLoopFormulas, TheOpeningHealthComesFromTheDamageAndTheStageInWholeNumbers) {
    struct Case {
        int damage, stage, base;
    } cases[] = {{1, 0, 0}, {10, 10, 8}, {2, 0, 0}, {2, 3, 0}, {4, 4, 2}, {1, 30, 8}, {5, 0, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(CtrGame::DefaultHealth(c.damage, c.stage), c.base) << c.damage << " at stage " << c.stage;
    }
}

TEST_F(TurnLoopTest, TheTopRowComesWithBossesAndFromStageSevenWithItsHealthDoubledBySpecialBlocks) {
    struct Case {
        int stage, damage;
        bool boss;
        std::size_t blocks;
        // Label expected on each block of the row. The half is dropped before the doubling: 9 x
        // 1.5 = 13.5 counts as 13 and shows 26, not 27.
        int shown;
    } cases[] = {
        {6, 10, false, 0, 0},  {7, 10, false, 3, 18},  // (1 + 2) + 6 = 9, doubled
        {6, 10, true, 6, 26},                          // (1 + 2) + 6 = 9, x 1.5 = 13, doubled
        {12, 3, true, 6, 14},                          // (2 + 2) + 1 = 5, x 1.5 = 7, doubled
        {30, 1, false, 3, 16},                         // (6 + 2) + 0 = 8, doubled
    };
    for (const Case& c : cases) {
        restartApp();
        Start({.stage = c.stage, .damage = c.damage, .boss = c.boss});
        // Zero blocks stands for no top row at all, so there is no group to read labels from.
        if (c.blocks == 0) {
            EXPECT_FALSE(field->TopBlockGroup) << "stage " << c.stage;
            continue;
        }
        ASSERT_TRUE(field->TopBlockGroup) << "stage " << c.stage;
        std::vector<Block*> blocks = Blocks(*field->TopBlockGroup);
        EXPECT_EQ(blocks.size(), c.blocks) << "stage " << c.stage;
        for (Block* block : blocks) EXPECT_EQ(Label(*block), std::to_string(c.shown)) << "stage " << c.stage;
    }
}

TEST_F(TurnLoopTest, TheRunIsLockedUntilTheStartUpHasSpawnedTheFirstRow) {
    // Build leaves the start-up still to run, so the test can look at the lock while it is under
    // way.
    Build({.stage = 10, .damage = 10});
    EXPECT_TRUE(game->IsLock());
    // At 0.3 s the first row is already out but the run is still locked; by 0.7 s in total it is
    // open.
    Step(0.3);
    EXPECT_TRUE(game->IsLock());
    EXPECT_EQ(field->defaultHealth, 8);
    ASSERT_EQ(field->blockGroups.size(), 1u);
    // The first row shows one more than the base health of 8.
    for (Block* block : Blocks(*field->blockGroups.front())) EXPECT_EQ(Label(*block), "9");
    Step(0.4);
    EXPECT_TRUE(game->isStart);
    EXPECT_FALSE(game->IsLock());
    EXPECT_EQ(GameData::NumberOfGamePlayed, 1);
    EXPECT_EQ(GameData::NumberOfDailyGamePlayed, 1);
}

TEST_F(TurnLoopTest, ATurnChangeBanksThePointsMovesTheRowsAndReadiesTheNextAim) {
    Start();
    game->turnScore = 130;
    game->comboCount = 4;
    game->NextTurn();
    // No frame has run since NextTurn, so the turn count, the lock, the counters and the banked
    // score must all be done by the call itself.
    EXPECT_EQ(game->turnCount, 2);
    EXPECT_TRUE(game->IsLock());
    EXPECT_EQ(GameData::NumberOfTurn, 1);
    EXPECT_EQ(GameData::NumberOfDailyTurn, 1);
    EXPECT_EQ(PlayManager::Instance()->score, 130);

    Step(0.3);
    EXPECT_TRUE(game->IsLock()) << "the rows are still moving";
    Step(0.2);
    EXPECT_FALSE(game->IsLock());
    EXPECT_EQ(game->turnScore, 0);
    EXPECT_EQ(game->comboCount, 0);
    ASSERT_EQ(field->blockGroups.size(), 2u);
    // Groups are listed oldest first: the opening row has moved from 0 to 1 and the new row stands
    // behind it.
    EXPECT_EQ(field->blockGroups[0]->id, 1);
    for (Block* block : Blocks(*field->blockGroups[1])) EXPECT_EQ(Label(*block), "2") << "health of turn 2";
}

TEST_F(TurnLoopTest, ARunEndedByTheRowsStillGetsItsNewRowButNoNextTurn) {
    dv::LogCapture log;
    Start();
    // One move away from ending the run, so a single NextTurn is enough.
    Row(kSteps - 2, 1, 5);
    game->NextTurn();
    Step(0.6);
    EXPECT_TRUE(game->isGameOver);
    EXPECT_TRUE(log.contains(dv::LogLevel::Info, "GameOver"));
    EXPECT_EQ(PlayManager::Instance()->turn, 2);
    EXPECT_EQ(field->blockGroups.back()->id, 0) << "the new row came in";
    EXPECT_TRUE(game->IsLock());
    game->NextTurn();
    EXPECT_EQ(game->turnCount, 2) << "an ended run takes no turns";
}

// The limit is tested on both sides: with 3 offers used the button shows and the count becomes 4,
// with 4 used it stays hidden and the count stays 4. A run already continued gets no offer and
// uses none up.
TEST_F(TurnLoopTest, TheContinueIsOfferedFourTimesADayAndOncePerRun) {
    struct Case {
        int offeredToday;
        bool continued;
        bool buttonShown;
        int offeredAfter;
    } cases[] = {{0, false, true, 1}, {3, false, true, 4}, {4, false, false, 4}, {0, true, false, 0}};
    for (const Case& c : cases) {
        restartApp();
        Start();
        GameData::ReviveToWatchToday = c.offeredToday;
        game->isContinue = c.continued;
        // The button starts in the opposite state, so GameOver has to set it in both directions
        // and cannot pass by leaving it alone.
        continueButton->SetActive(!c.buttonShown);
        game->GameOver();
        EXPECT_TRUE(game->isGameOver);
        EXPECT_EQ(continueButton->activeSelf(), c.buttonShown) << c.offeredToday << " offered before";
        EXPECT_EQ(GameData::ReviveToWatchToday, c.offeredAfter);
    }
}

TEST_F(TurnLoopTest, TheTutorialGoesOnWithoutAPopupWhenARowReachesTheBottom) {
    dv::LogCapture log;
    Start({.tutorial = true});
    BlockGroup* bottom = Row(kSteps - 2, 1, 5);
    // A second row further up shows that the clearing takes more than the row that reached the
    // bottom.
    Row(1, 1, 5);
    game->NextTurn();
    Step(0.8);
    EXPECT_FALSE(game->isGameOver);
    EXPECT_FALSE(log.contains("GameOver"));
    EXPECT_EQ(GameData::ReviveToWatchToday, 0);
    // The row at the bottom was among the four oldest entries the continue cleared, with every other.
    EXPECT_FALSE(bottom->gameObject().activeSelf());
    ASSERT_EQ(field->blockGroups.size(), 1u);
    EXPECT_EQ(field->blockGroups[0]->id, 0) << "the new row came in";
    EXPECT_FALSE(log.contains(dv::LogLevel::Warning, "despawn")) << "each row goes back to its pool once";
}

TEST_F(TurnLoopTest, ARewardedContinueClearsTheFourOldestRows) {
    Start();
    std::vector<BlockGroup*> rows;
    // With the row from Start the field holds six groups. Clearing the four oldest takes that row
    // and rows[0] to rows[2], which leaves rows[3] and rows[4] in their old order.
    for (int y = 1; y < 6; ++y) rows.push_back(Row(y, 2, 5));
    game->GameOver();
    game->ResumeWithReward();
    ASSERT_EQ(field->blockGroups.size(), 2u);
    EXPECT_EQ(field->blockGroups[0], rows[3]);
    EXPECT_EQ(field->blockGroups[1], rows[4]);
}

// Only a stage above the stored best counts as a first clear: 3 against 0 raises it, 3 against 3
// or 9 leaves it as it was.
TEST_F(TurnLoopTest, ClearingAStageRaisesTheBestStageOnlyTheFirstTime) {
    struct Case {
        int best, stage;
        bool first;
        int bestAfter;
    } cases[] = {{0, 3, true, 3}, {3, 3, false, 3}, {9, 3, false, 9}};
    for (const Case& c : cases) {
        restartApp();
        GameData::BestStage = c.best;
        Start({.stage = c.stage});
        // Read after Start, so that only what GameClear adds is measured.
        const int cleared = GameData::NumberOfStageClear;
        dv::LogCapture log;
        game->GameClear();
        EXPECT_TRUE(log.contains(dv::LogLevel::Info, "GameClear"));
        EXPECT_TRUE(game->isGameOver);
        EXPECT_EQ(GameData::IsFirstClear, c.first) << "best " << c.best;
        EXPECT_EQ(GameData::BestStage, c.bestAfter);
        EXPECT_EQ(GameData::NumberOfStageClear, cleared + 1);
    }
}

TEST_F(TurnLoopTest, AResumedRunStartsAtTheStoredTurnAndScore) {
    GameData::Save_Turn = 40;
    GameData::Save_Score = 12345;
    // The flag has to be set before Start, which takes over the stored values and clears the flag
    // again.
    PlayManager::Instance()->isSaveGameStart = true;
    Start();
    EXPECT_EQ(game->turnCount, 40);
    EXPECT_EQ(PlayManager::Instance()->score, 12345);
    EXPECT_FALSE(PlayManager::Instance()->isSaveGameStart);
    for (Block* block : Blocks(*field->blockGroups.front())) EXPECT_EQ(Label(*block), "35");
}

TEST_F(TurnLoopTest, AtMostThreeBallSoundsOverlap) {
    Start();
    dv::PcmData pcm;
    pcm.channels = 1;
    pcm.frequency = 10000;
    // 1000 samples of one channel at 10000 per second give the length that the steps below are
    // measured against.
    pcm.samples.assign(1000, 0);  // 0.1 s
    game->clip = std::make_shared<dv::AudioClip>("ball", std::move(pcm));
    game->audio = std::make_shared<dv::AudioPlayer>();
    // Five calls without a frame between them: the first three are counted, the other two are not.
    for (int i = 0; i < 5; ++i) game->ShotSound();
    EXPECT_EQ(game->shotSoundCount, 3);
    Step(0.05);
    EXPECT_EQ(game->shotSoundCount, 3);
    // 0.15 s after the shots the 0.1 s clips are over and their places are free again.
    Step(0.1);
    EXPECT_EQ(game->shotSoundCount, 0);
    game->ShotSound();
    EXPECT_EQ(game->shotSoundCount, 1);
}

}  // namespace
