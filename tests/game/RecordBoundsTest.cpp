// A player record at the ends of the int range starts and plays. The suite runs under the
// sanitizers, which stop at any signed overflow such a record could cause.

#include "engine/core/Engine.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

class RecordBoundsTest : public GameTest {};

TEST_F(RecordBoundsTest, ARecordAtTheIntLimitsStartsTheNextStageAndPlaysIt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameData::BestStage = kMax;
    GameData::setCharacterLevel(0, kMax);
    for (IntPref* counter :
         {&GameData::NumberOfDestroBlock, &GameData::NumberOfDailyDestroBlock, &GameData::NumberOfScore,
          &GameData::NumberOfDailyScore, &GameData::NumberOfTurn, &GameData::NumberOfGamePlayed,
          &GameData::NumberOfDailyGamePlayed, &GameData::NumberOfHitDamage}) {
        *counter = kMax;
    }
    GameData::Coin = kMax;
    GameData::Day = kMax;

    RunOptions options;
    options.headless = true;
    options.autoplay = true;
    GameSetup setup = SetUpGame(*engine, options);
    ASSERT_FALSE(setup.firstScene.empty());
    engine->LoadScene(setup.firstScene);
    engine->tick(0);
    engine->runSeconds(20.0);

    EXPECT_EQ(GameData::SelectStageNo, Data::maxStageNo);
    EXPECT_EQ(static_cast<int>(GameData::NumberOfScore), kMax);
    EXPECT_EQ(static_cast<int>(GameData::NumberOfTurn), kMax);
    // The run really played: a counter that started at 0 moved.
    EXPECT_GT(static_cast<int>(GameData::NumberOfDailyTurn), 0);
}

}  // namespace
