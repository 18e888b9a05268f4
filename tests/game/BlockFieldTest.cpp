/*
 * Plays turns on the block field and reads back labels, positions, row lists, scores and break
 * counts. A test first sets up the scene with Build or Start: after Start the field already holds
 * one row, after Build a test adds its own. Rows come from the field, the pool or the fixture's
 * Row helper, and are changed by hits, direct removals, or NextTurn followed by Step, which gives
 * the movement time to run before positions are read. Some counters live in GameData or the play
 * manager, outside the field, so several tests compare them with a value saved beforehand.
 */
#include "BlockFieldFixture.hpp"

#include "engine/physics/Physics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/frame/PlayManager.hpp"

#include <algorithm>
#include <set>

namespace {

TEST_F(BlockFieldTest, TheFirstRowOfStageZeroShowsOneOnEveryBlockAndHoldsOneExtraBall) {
    Start({.stage = 0, .damage = 1});
    ASSERT_EQ(field->blockGroups.size(), 1u);
    const BlockGroup& row = *field->blockGroups.front();
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.transform().position(), field->transfomY[0]->position());
    ASSERT_GE(row.blockBases.size(), 2u);
    EXPECT_EQ(Balls(row).size(), 1u);
    for (Block* block : Blocks(row)) {
        EXPECT_EQ(block->blockHealth, 1);
        EXPECT_EQ(Label(*block), "1");
        EXPECT_FLOAT_EQ(block->mySprite->color.a, 1) << "the block has faded in";
        EXPECT_FLOAT_EQ(block->body->localPosition().y, 0) << "the block has dropped onto its row";
    }
    // Two cells in one column would share an x and collapse into one set entry, so equal sizes
    // prove that no column is used twice.
    std::set<float> columns;
    for (const auto& cell : row.blockBases) {
        columns.insert(cell->transform().position().x);
        EXPECT_FLOAT_EQ(cell->transform().position().y, kRowZeroY);
    }
    EXPECT_EQ(columns.size(), row.blockBases.size()) << "every cell has a column of its own";
}

// The cap applies to the turn alone and the base is added afterwards: base 8 at turn 36 gives 35 +
// 8 = 43, not 35. Turn 35 gives the same 43, which pins the edge of the cap.
TEST_F(BlockFieldTest, ANewRowHasTheBaseHealthPlusTheTurnCappedAtThirtyFive) {
    struct Case {
        int base, turn, shown;
    } cases[] = {{0, 1, 1}, {0, 40, 35}, {8, 3, 11}, {8, 35, 43}, {8, 36, 43}};
    Build();
    for (const Case& c : cases) {
        field->defaultHealth = c.base;
        field->SpwanBlock(0, c.turn);
        // A new row goes to the end of the list, so back() is the one just spawned, with the rows
        // of earlier cases still in front of it.
        const BlockGroup& row = *field->blockGroups.back();
        for (Block* block : Blocks(row))
            EXPECT_EQ(Label(*block), std::to_string(c.shown)) << c.base << "+" << c.turn;
    }
}

// Progress and turn both raise the range: at turn 1, progress 0 gives 2 or 3 cells and 0.3 gives 3
// or 4, while turn 12 lifts progress 0 to 4 or 5. At full progress the count is 6 at both turns
// tried, whatever the roll.
TEST_F(BlockFieldTest, TheCellCountFollowsTheRollTheStageProgressAndTheTurn) {
    struct Case {
        float progress;
        int turn;
        std::set<int> counts;
    } cases[] = {
        {0.0f, 1, {2, 3}},  {0.3f, 1, {3, 4}}, {0.5f, 6, {5, 6}},
        {0.0f, 12, {4, 5}}, {1.0f, 12, {6}},   {1.0f, 1, {6}},
    };
    Build();
    // The row is only an object to call GetBlockCount on and the test never fills it. The turn is
    // not an argument: it is taken from the game, so each case sets it there first.
    BlockGroup* row = PoolManager::Spawn(pool->pBlockGroups, {}, 0)->GetComponent<BlockGroup>();
    for (const Case& c : cases) {
        game->turnCount = c.turn;
        std::set<int> seen;
        // Comparing whole sets catches a count outside the range as well as one that never turns
        // up. With a split near 59 to 41, 300 rolls practically never miss either count.
        for (int i = 0; i < 300; ++i) seen.insert(row->GetBlockCount(c.progress));
        EXPECT_EQ(seen, c.counts) << "progress " << c.progress << " turn " << c.turn;
    }
    // One more than the least on rolls 41..99 of 0..99.
    game->turnCount = 1;
    // Rolls 41 to 99 are 59 of 100, hence a share of 0.59. Over 2000 rolls its standard deviation
    // is about 0.011, so the 0.04 margin is more than three of them and chance rarely fails the
    // test.
    int more = 0;
    for (int i = 0; i < 2000; ++i) more += row->GetBlockCount(0) == 3 ? 1 : 0;
    EXPECT_NEAR(more / 2000.0, 0.59, 0.04);
}

// Both conditions must hold before the ball is left out: stage 5 or later, and progress strictly
// above 0.5. Stage 4 at 0.6 and stage 5 at exactly 0.5 still get one.
TEST_F(BlockFieldTest, RowsHoldAnExtraBallUntilStageFiveIsPastHalfTheEnemysHealth) {
    struct Case {
        int stage;
        float progress;
        bool addBall;
    } cases[] = {{0, 0.0f, true}, {0, 1.0f, true},  {4, 0.6f, true},
                 {5, 0.5f, true}, {5, 0.6f, false}, {12, 1.0f, false}};
    Build();
    for (const Case& c : cases) {
        // The stage is global state that SetBlockGroup depends on, so it must be selected before
        // the row is filled. Progress is passed in directly, so the enemy's health need not be
        // touched.
        GameData::SelectStageNo = c.stage;
        BlockGroup* row = PoolManager::Spawn(pool->pBlockGroups, {}, 0)->GetComponent<BlockGroup>();
        row->SetBlockGroup(0, 5, c.progress);
        EXPECT_EQ(Balls(*row).size(), c.addBall ? 1u : 0u)
            << "stage " << c.stage << " progress " << c.progress;
        row->Destory();
    }
}

// The pending attack doubles the health of the new blocks, here 7 to 14, and leaves the row's
// extra ball in place.
TEST_F(BlockFieldTest, APendingSpecialAttackMakesEveryNumberedBlockOfTheNewRowSpecial) {
    Build({.stage = 6});
    enemy->specialAttack = true;
    BlockGroup* row = Row(0, 4, 7, true);
    for (Block* block : Blocks(*row)) {
        EXPECT_EQ(Label(*block), "14");
        // Stage 6 opens the second band of six stages: the second special look.
        EXPECT_TRUE(block->SpecialEffects[1]->gameObject().activeSelf());
        EXPECT_FALSE(block->SpecialEffects[0]->gameObject().activeSelf());
    }
    EXPECT_EQ(Balls(*row).size(), 1u);

    // With the flag lowered by hand, the next row has plain health and no special look, so the
    // effect depends on the flag being up when a row is made.
    enemy->specialAttack = false;
    for (Block* block : Blocks(*Row(1, 3, 7))) {
        EXPECT_EQ(Label(*block), "7");
        EXPECT_FALSE(block->SpecialEffects[1]->gameObject().activeSelf());
    }
}

TEST_F(BlockFieldTest, TheTopRowStandsApartWithSpecialBlocksAndNeverMoves) {
    Start();
    // Asks for three blocks of health 9; they are special, so they show 9 x 2 = 18.
    field->SpawnTopBlocks(9, 3);
    ASSERT_TRUE(field->TopBlockGroup);
    const BlockGroup& top = *field->TopBlockGroup;
    EXPECT_EQ(top.id, -1);
    EXPECT_EQ(field->blockGroups.size(), 1u) << "not a moving row";
    ASSERT_EQ(Blocks(top).size(), 3u);
    for (Block* block : Blocks(top)) {
        EXPECT_EQ(Label(*block), "18");
        EXPECT_FLOAT_EQ(block->transform().position().y, kTopRowY);
    }
    game->NextTurn();
    Step(0.5);
    EXPECT_FLOAT_EQ(field->TopBlockGroup->transform().position().y, kTopRowY);

    // The counter is global, so the three breaks are measured as a difference.
    const int broken = GameData::NumberOfDestroBlock;
    field->DestroTopBlock();
    EXPECT_FALSE(field->TopBlockGroup);
    EXPECT_EQ(GameData::NumberOfDestroBlock, broken + 3);
    EXPECT_FALSE(game->isGameOver);
}

TEST_F(BlockFieldTest, ATurnChangeMovesEveryRowWithCellsOneStepAndSpawnsTheNextRowAtTheTop) {
    Start();
    BlockGroup* full = Row(2, 3, 5);
    BlockGroup* emptied = Row(4, 1, 5);
    // The row has a single cell, so removing it leaves a row that is empty but still listed.
    Blocks(*emptied).front()->Destory();
    ASSERT_TRUE(emptied->blockBases.empty());

    game->NextTurn();
    // Looks in mid-move: y falls as the step number rises, so a moving row is already below step 2
    // but settles on step 3 only by the second look.
    Step(0.3);
    EXPECT_LT(full->transform().position().y, field->transfomY[2]->position().y) << "on its way down";
    Step(0.3);
    EXPECT_EQ(full->id, 3);
    EXPECT_EQ(full->transform().position(), field->transfomY[3]->position());
    EXPECT_EQ(emptied->id, 4) << "an emptied row stays where it is";
    EXPECT_EQ(emptied->transform().position(), field->transfomY[4]->position());
    // The four entries are the row from Start, the full row, the emptied row and the new one at
    // step 0.
    ASSERT_EQ(field->blockGroups.size(), 4u) << "the emptied row stays in the list";
    EXPECT_EQ(field->blockGroups.back()->id, 0);
    EXPECT_EQ(field->blockGroups.back()->transform().position(), field->transfomY[0]->position());
}

TEST_F(BlockFieldTest, ARowWithAnyCellLeftThatReachesTheLastStepEndsTheRun) {
    struct Case {
        const char* left;
        bool addBall;
        bool block;
    } cases[] = {{"a numbered block", false, true}, {"an uncollected extra ball", true, false}};
    for (const Case& c : cases) {
        // The first case ends in game over, so each case needs a fresh application.
        restartApp();
        Start();
        // One step above the last, so a single turn change brings it down. Of its two cells one is
        // a block and one an extra ball; the case then removes the kind it is not about, leaving
        // exactly one.
        BlockGroup* row = Row(kSteps - 2, 2, 5, true);
        if (!c.block) Blocks(*row).front()->Destory();
        if (!c.addBall) Balls(*row).front()->AddBall();
        ASSERT_EQ(row->blockBases.size(), 1u);

        game->NextTurn();
        Step(0.6);
        EXPECT_TRUE(game->isGameOver) << c.left;
        EXPECT_TRUE(row->blockBases.empty());
        EXPECT_FALSE(row->gameObject().activeSelf()) << "the row went back to its pool";
        EXPECT_EQ(std::count(field->blockGroups.begin(), field->blockGroups.end(), dv::Ref<BlockGroup>(row)),
                  0);
        EXPECT_TRUE(game->IsLock()) << "the next turn is not made ready";
    }
}

// An emptied row does not move on a turn change, so it never arrives at the last step, and the
// game unlocks for the next turn.
TEST_F(BlockFieldTest, AnEmptiedRowAtTheBottomDoesNotEndTheRun) {
    Start();
    BlockGroup* row = Row(kSteps - 2, 1, 5);
    Blocks(*row).front()->Destory();
    game->NextTurn();
    Step(0.6);
    EXPECT_FALSE(game->isGameOver);
    EXPECT_FALSE(game->IsLock());
}

TEST_F(BlockFieldTest, TheFieldIsAllClearOnlyOnceItsLastCellIsGone) {
    // Damage equals the blocks' health of 5, so one hit breaks each block. The extra ball counts
    // as one of the three cells and holds back the all-clear until it is collected.
    Build({.damage = 5});
    BlockGroup* row = Row(1, 3, 5, true);
    std::vector<Block*> blocks = Blocks(*row);
    ASSERT_EQ(blocks.size(), 2u);
    PlayManager* manager = PlayManager::Instance();
    Hit(*blocks[0]);
    Hit(*blocks[1]);
    EXPECT_EQ(manager->countAllClear, 0) << "the extra ball is still waiting";
    Balls(*row).front()->AddBall();
    EXPECT_EQ(manager->countAllClear, 1);
}

TEST_F(BlockFieldTest, AHitTakesThePlayersDamageAndTheTenthBreakOfATurnHoldsTheComboAtTen) {
    Build({.damage = 3});
    std::vector<Block*> blocks;
    // Fifteen blocks of health 3 that one hit breaks, followed by one of health 7 that survives a
    // hit with 7 - 3 = 4 left and so adds nothing to the combo.
    for (int y = 0; y < 3; ++y) {
        for (Block* block : Blocks(*Row(y, 5, 3))) blocks.push_back(block);
    }
    blocks.push_back(Blocks(*Row(3, 1, 7)).front());
    Block& tough = *blocks.back();
    Hit(tough);
    EXPECT_EQ(tough.blockHealth, 4);
    // The label is written by the frame, not by the hit. A tick of zero seconds runs that frame
    // without moving time on.
    engine->tick(0);
    EXPECT_EQ(Label(tough), "4") << "shown by the frame";
    EXPECT_EQ(game->comboCount, 0);

    const int before = PlayManager::Instance()->countBreakeBrick;
    // Hits entries 0 to 11, all weak blocks; the tough one is entry 15 and is not touched again.
    for (int i = 0; i < 12; ++i) Hit(*blocks[static_cast<std::size_t>(i)]);
    EXPECT_EQ(game->comboCount, 10);
    EXPECT_EQ(PlayManager::Instance()->countBreakeBrick, before + 12);
    EXPECT_EQ(GameData::NumberOfDailyDestroBlock, 12);
    // 10 + 20 + ... + 100 from the first ten badges, then 100 for each further break.
    EXPECT_EQ(game->turnScore, 550 + 200);
}

TEST_F(BlockFieldTest, ABrokenBlockIsRemovedOnceAndAHitOnItIsIgnored) {
    Build({.damage = 9});
    BlockGroup* row = Row(0, 2, 5);
    Block& block = *Blocks(*row).front();
    Hit(block);
    EXPECT_TRUE(block.isDestory);
    EXPECT_EQ(row->blockBases.size(), 1u);
    EXPECT_FALSE(block.gameObject().activeSelf());
    const int broken = GameData::NumberOfDestroBlock;
    // A second removal finds the block already marked as broken, so neither the break counter nor
    // the combo goes up twice.
    block.Destory();
    EXPECT_EQ(GameData::NumberOfDestroBlock, broken);
    EXPECT_EQ(game->comboCount, 1);
}

TEST_F(BlockFieldTest, AContinueClearsTheFourOldestListEntriesEmptyOrNot) {
    Build();
    std::vector<BlockGroup*> rows;
    for (int y = 0; y < 6; ++y) rows.push_back(Row(y, 2, 5));
    // Blocks builds its list anew on each call, so front() is a different, still present block the
    // second time.
    Blocks(*rows[1]).front()->Destory();
    Blocks(*rows[1]).front()->Destory();
    ASSERT_TRUE(rows[1]->blockBases.empty());

    const int broken = GameData::NumberOfDestroBlock;
    field->DestroyContinueBlock();
    // Entries 0 to 3 go, and the emptied row 1 uses up one of the four places. That leaves rows 4
    // and 5 at the front and counts only 3 x 2 = 6 breaks.
    ASSERT_EQ(field->blockGroups.size(), 2u);
    EXPECT_EQ(field->blockGroups[0], rows[4]);
    EXPECT_EQ(field->blockGroups[1], rows[5]);
    EXPECT_EQ(GameData::NumberOfDestroBlock, broken + 6) << "three rows of two blocks";
    EXPECT_FALSE(game->isGameOver);

    field->DestroyContinueBlock();
    EXPECT_TRUE(field->blockGroups.empty()) << "fewer than four rows: what there is";
}

TEST_F(BlockFieldTest, ACollectedExtraBallLeavesItsRowCountsAndNoLongerMovesWithIt) {
    Start();
    BlockGroup* row = Row(2, 2, 5, true);
    BlockBall& cell = *Balls(*row).front();
    // Collecting takes the cell out of the row's list, hands it to the game's transform and turns
    // its collider off. Without the new parent it would travel down with the row at the next turn.
    cell.AddBall();
    EXPECT_EQ(row->blockBases.size(), 1u);
    EXPECT_EQ(GameData::NumberOfGetBall, 1);
    EXPECT_EQ(cell.transform().parent(), &game->transform());
    EXPECT_FALSE(cell.GetComponent<dv::CircleCollider2D>()->enabled());
    cell.AddBall();
    EXPECT_EQ(GameData::NumberOfGetBall, 1) << "collected once";

    const float y = cell.transform().position().y;
    game->NextTurn();
    Step(0.6);
    EXPECT_FLOAT_EQ(cell.transform().position().y, y);
}

// The physics reaches the cells: a ball bouncing off a block takes its damage off the number, and a
// ball passing through an extra-ball cell collects it.
TEST_F(BlockFieldTest, BallsHitBlocksAndCollectExtraBallsThroughThePhysics) {
    Build({.damage = 2});
    BlockGroup* row = Row(3, 2, 5, true);
    Block& block = *Blocks(*row).front();
    BlockBall& cell = *Balls(*row).front();

    // Fires a ball from straight below its target at speed 10, whatever the distance, because the
    // direction is normalized first.
    auto launch = [](dv::Vec2 from, dv::Vec2 to) {
        auto* ball = dv::GameObject::Create("Ball");
        ball->setTag("Ball");
        ball->transform().setPosition(from);
        dv::MakeBallBody(*ball, 0.15f).rigidbody->setVelocity((to - from).normalized() * 10);
    };
    launch({block.transform().position().x, -3}, block.transform().position().xy());
    launch({cell.transform().position().x, -3}, cell.transform().position().xy());
    Step(1.0);
    // One bounce takes the damage of 2 from 5; a second contact within this second would leave 1.
    EXPECT_EQ(block.blockHealth, 3);
    EXPECT_EQ(Label(block), "3");
    EXPECT_EQ(cell.transform().parent(), &game->transform()) << "collected";
    EXPECT_EQ(row->blockBases.size(), 1u);
}

}  // namespace
