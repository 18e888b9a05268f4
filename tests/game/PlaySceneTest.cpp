/*
 * Loads the play scene in its four shapes and checks what a player would rely on: references that
 * are set, rows in the right places, a field that fits the screen, and the right scene for a
 * stage. The first three tests walk one table of variants and load the scenes directly. The last
 * three go in through RunOptions, the way the app itself starts. Either way SetUpPlay comes first,
 * and the scene's singletons are fetched again after a load, since they are looked up through
 * instance(). Checks that guard a later dereference or index are ASSERTs; the rest are EXPECTs, so
 * one load can report several faults.
 */
#include "game/PlayFixture.hpp"

#include "engine/core/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/BackgroundMusicManage.hpp"
#include "game/frame/Data.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/ui/PopupContinue.hpp"
#include "game/play/ui/PopupPause.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/stages/CtrEnemy.hpp"
#include "game/stages/EnemyHitPoint.hpp"
#include "game/stages/PopUpClear.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct VariantCase {
    PlaySceneVariant variant;
    // Expected number of row positions in the field, the launcher's line included.
    int steps;
    // True for the ten-step field as well as the nine-step one, so it separates the tall fields
    // from the seven-step ones and does not give a row count.
    bool is8Line;
    bool tutorial;
};

const VariantCase kVariants[] = {
    {PlaySceneVariant::Standard, 7, false, false},
    {PlaySceneVariant::Tall8, 9, true, false},
    {PlaySceneVariant::Tall10, 10, true, false},
    {PlaySceneVariant::Tutorial, 7, false, true},
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PlaySceneTest : public PlayTest {};

dv::GameObject* FindInScene(std::string_view name) {
    dv::GameObject* found = nullptr;
    for (dv::GameObject* root : dv::Engine::get().activeScene().rootObjects()) {
        root->visit([&](dv::GameObject& object) {
            // The loop over the roots goes on after a hit, so the test on found is what keeps the
            // first match from being replaced by a later one of the same name. Without a match the
            // answer stays null.
            if (!found && object.name() == name) found = &object;
            return found == nullptr;
        });
    }
    return found;
}

TEST_F(PlaySceneTest, EachVariantLoadsWithEveryAuthoredReferenceWired) {
    SetUpPlay();
    const CharacterDatas* catalogue = CharacterDatas::Asset();
    ASSERT_NE(catalogue, nullptr);
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(PlaySceneName(c.variant));
        // Created anew for each variant and before the load, so the error count below belongs to
        // this load alone.
        dv::LogCapture log;
        LoadVariant(c.variant);
        EXPECT_EQ(engine->activeScene().name(), PlaySceneName(c.variant));
        EXPECT_EQ(log.count(dv::LogLevel::Error), 0);

        CtrGame* game = CtrGame::instance();
        CtrUI* ui = CtrUI::instance();
        CtrBlock* field = CtrBlock::instance();
        Player* player = Player::instance();
        CtrEnemy* enemy = CtrEnemy::instance();
        CtrPool* pool = CtrPool::instance();
        // A failure here leaves the whole test, and the variants after it are not tried; the trace
        // names the one that failed.
        ASSERT_TRUE(game && ui && field && player && enemy && pool);

        EXPECT_TRUE(game->isStart) << "the start-up sequence has run";
        EXPECT_EQ(game->IsTuto, c.tutorial);
        EXPECT_EQ(ui->is8Line, c.is8Line);
        EXPECT_TRUE(game->tiltCamera && game->ContinuButton && game->BackgroundObject && game->audio &&
                    game->clip);
        // Compares addresses: the game and the UI must hold the same button, not two that look
        // alike.
        EXPECT_EQ(game->buttonRocket.get(), ui->_ButtonRocket.get());
        // The exact size matters twice: index 7 is read below, and the stage number wraps at it,
        // so 7 % 16 picks entry 7 while stage 18 would pick entry 2.
        ASSERT_EQ(game->backgrounds.size(), 16u);
        EXPECT_TRUE(std::none_of(game->backgrounds.begin(), game->backgrounds.end(),
                                 [](const dv::Sprite* s) { return s == nullptr; }));
        EXPECT_EQ(game->BackgroundObject->sprite, game->backgrounds[7]) << "stage 7 mod 16";

        EXPECT_TRUE(ui->_PopupPause && ui->_PopupContinue && ui->_PopupAdContinue &&
                    ui->_PopupAdContinueButton && ui->_PopupClear && ui->textBallCount && ui->btnReturnBall &&
                    ui->textTurn && ui->textScore && ui->rocketAreaTransform && ui->_ComboEffectText &&
                    ui->mainCamera);
        EXPECT_EQ(ui->spriteCombo.size(), 10u);
        EXPECT_EQ(ui->_PopupClear->IsTuto, c.tutorial);

        EXPECT_EQ(static_cast<int>(field->transfomY.size()), c.steps);
        EXPECT_EQ(field->firstTransform.size(), 6u);
        EXPECT_TRUE(field->TransformYzero);
        EXPECT_FALSE(field->blockSprites.empty());
        // The top row is held in TopBlockGroup, apart from this list, so a stage that opens with
        // one still counts a single group here.
        EXPECT_EQ(field->blockGroups.size(), 1u) << "the first row";
        EXPECT_TRUE(field->TopBlockGroup) << "stage 7 opens with a top row";

        EXPECT_TRUE(pool->pBlockGroups && pool->pBlockDefault && pool->pBlockAddBall && pool->pFxBlockHit &&
                    pool->pFxBlockBoom && pool->pFxBallGet && pool->pComboEffect && pool->pRoket);

        EXPECT_TRUE(player->guideLine && player->ballImage && player->fxGet && player->textGetBallCount &&
                    player->characterPos && player->returnBallHilightObject && player->selectDragon);
        // One dragon and one ball per catalogue entry. A character added to the catalogue but not
        // to the scenes fails on these two lines.
        EXPECT_EQ(player->Dragons.size(), catalogue->stageDifficultDatas.size());
        EXPECT_EQ(player->balls.size(), catalogue->stageDifficultDatas.size());

        ButtonRocket* rocket = game->buttonRocket.get();
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->rokectShotPos.size(), 6u) << "one launch point per column";
        EXPECT_TRUE(rocket->rocketArea && rocket->rocketFiilAmount && rocket->imageRocket &&
                    rocket->buttonClose && rocket->fxRocketOn);

        EXPECT_TRUE(enemy->HealthBar && enemy->enemy && enemy->BossWarningObject && enemy->bossTutroial);
        EXPECT_EQ(enemy->defaultHitEffects.size(), 4u);

        // From here on objects are looked up by name, tag or layer, so renaming or retagging one
        // in a single variant shows up here.
        dv::GameObject* home = FindInScene("InTrigger");
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->CompareTag("InTrigger"));
        dv::GameObject* guideTop = FindInScene(GuideLine::kTopName);
        ASSERT_NE(guideTop, nullptr);
        EXPECT_EQ(guideTop->layer(), dv::Layers::NameToLayer(GuideLine::kLayerTop));
        EXPECT_NE(FindInScene("TriggerReal L"), nullptr);
        EXPECT_NE(FindInScene("TriggerReal R"), nullptr);
        const std::vector<dv::GameObject*> hitAreas =
            dv::GameObject::FindGameObjectsWithTag(EnemyHitPoint::kTag);
        ASSERT_EQ(hitAreas.size(), 1u);
        EXPECT_NE(hitAreas[0]->GetComponent<EnemyHitPoint>(), nullptr);

        EXPECT_NE(dv::FindObjectOfType<BackgroundMusicManage>(), nullptr);
        EXPECT_NE(AdmobManager::Instance(), nullptr);
    }
}

// The field's geometry: a row enters at position 0, steps down one position a turn, and the last
// position lies on the launcher's line.
TEST_F(PlaySceneTest, RowsStepDownToTheLauncherLine) {
    SetUpPlay();
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(PlaySceneName(c.variant));
        LoadVariant(c.variant);
        CtrBlock* field = CtrBlock::instance();
        Player* player = Player::instance();
        ASSERT_TRUE(field && player);
        // Starts at 1 to compare a position with the one before it. With seven positions there are
        // six steps of 1, so the last lies 6 units below the first.
        for (std::size_t i = 1; i < field->transfomY.size(); ++i) {
            EXPECT_NEAR(field->transfomY[i - 1]->position().y - field->transfomY[i]->position().y, 1.0f,
                        1e-4f);
        }
        EXPECT_NEAR(field->transfomY.back()->position().y, player->nextPosition.y, 1e-4f);
        EXPECT_GT(field->TransformYzero->position().y, field->transfomY.front()->position().y);
        // The slots are shuffled before every row; their columns are the six centres.
        std::vector<float> columns;
        for (const auto& slot : field->firstTransform) columns.push_back(slot->position().x);
        // Sorting undoes the shuffle, so the columns can be compared from left to right.
        std::sort(columns.begin(), columns.end());
        ASSERT_EQ(columns.size(), 6u);
        // Gives -2.5, -1.5, -0.5, 0.5, 1.5 and 2.5: columns one unit apart, centred on x = 0.
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(columns[static_cast<std::size_t>(i)], -2.5f + i, 1e-4f);
    }
}

struct ScreenSize {
    int width;
    int height;
};

// How far a round button's edge stays from a screen rectangle, in pixels (negative: it overlaps).
float Clearance(const dv::RectTransform& button, dv::Vec2 low, dv::Vec2 high) {
    const dv::Rect r = button.worldRect();
    const dv::Vec2 centre = r.center();
    // Clamping the centre gives the rectangle's nearest point; low must not exceed high on either
    // axis. A button 100 wide centred at (50, 40), against a rectangle whose lower edge is y = 100
    // and which spans x = 50, has its nearest point at (50, 100): 60 away, less the radius of 50,
    // leaves 10. A centre inside the rectangle is its own nearest point and gives minus the
    // radius.
    const dv::Vec2 nearest{std::clamp(centre.x, low.x, high.x), std::clamp(centre.y, low.y, high.y)};
    return (centre - nearest).length() - r.width / 2;
}

// The field, the enemy above it and the dragon below it are on screen at every shape from 9:16 to
// 9:21; the round buttons at the bottom and the top bar stay off the rows in play and off the enemy.
TEST_F(PlaySceneTest, TheCameraTableShowsEachFieldWholeFromNineBySixteenToNineByTwentyOne) {
    // In order 9:16, 9:18, 9:19.5, 9:20 and 9:21.
    const ScreenSize screens[] = {{540, 960}, {1080, 2160}, {1080, 2340}, {1080, 2400}, {540, 1260}};
    for (const ScreenSize& screen : screens) {
        // The screen size is an argument of SetUpPlay, so a new size needs the app started over.
        restartApp();
        SetUpPlay({}, true, screen.width, screen.height);
        for (const VariantCase& c : kVariants) {
            // Names both the trace and the picture. Variant and size together keep the 20 pictures
            // (5 screens by 4 variants) apart.
            const std::string name = PlaySceneName(c.variant) + "_" + std::to_string(screen.width) + "x" +
                                     std::to_string(screen.height);
            SCOPED_TRACE(name);
            LoadVariant(c.variant, 12, true);
            dv::Camera* camera = dv::Camera::main();
            CtrUI* ui = CtrUI::instance();
            ASSERT_TRUE(camera && ui);
            const PlayFieldLayout layout = PlayFieldLayoutOf(c.variant);
            const float w = static_cast<float>(screen.width);
            const float h = static_cast<float>(screen.height);

            // Two opposite corners with a margin around the field are enough to show that it fits.
            // Screen y grows upwards here, so the top corner is held against the height and the
            // bottom one against 0.
            const dv::Vec2 topLeft = camera->WorldToScreenPoint({-3.1f, layout.enemyY + 1.0f, 0});
            const dv::Vec2 bottomRight = camera->WorldToScreenPoint({3.1f, layout.launchY() - 1.5f, 0});
            EXPECT_GE(topLeft.x, 0);
            EXPECT_LE(bottomRight.x, w);
            EXPECT_LE(topLeft.y, h);
            EXPECT_GE(bottomRight.y, 0);

            // The rows in play, from the ceiling down to the last row above the launcher's line.
            const float lowestBlock = layout.rowY(layout.steps - 2) - 0.45f;
            // The launcher's line is row steps - 1, so the last row above it is steps - 2: row 5
            // of a seven-step field.
            const dv::Vec2 playLow = camera->WorldToScreenPoint({-3, lowestBlock, 0});
            const dv::Vec2 playHigh = camera->WorldToScreenPoint({3, layout.ceiling, 0});
            // Shown as it is while a volley flies.
            ui->btnReturnBall->transform().setLocalScale({1, 1, 1});
            for (dv::GameObject* button : {ui->btnReturnBall.get(), &ui->_ButtonRocket->gameObject()}) {
                // The cast is unchecked and relies on both buttons being UI objects, whose
                // transform is a RectTransform.
                const auto& rect = static_cast<dv::RectTransform&>(button->transform());
                EXPECT_GE(Clearance(rect, playLow, playHigh), 0)
                    << button->name() << " reaches into the rows";
            }
            const dv::Rect score = static_cast<dv::RectTransform&>(ui->textScore->transform()).worldRect();
            // From the top down the order must be score, enemy, ceiling; the score is measured at
            // its lower edge.
            const dv::Vec2 enemyTop = camera->WorldToScreenPoint({0, layout.enemyY + 0.9f, 0});
            EXPECT_GT(score.y, enemyTop.y) << "the score covers the enemy";
            EXPECT_GT(enemyTop.y, playHigh.y);
            Shot(name);
        }
    }
}

struct StageCase {
    int stage;
    // What the caller asks for; bossStage below is what must come out. Stage 6 is a boss without
    // the flag, stage 5 only with it.
    bool bossFlag;
    std::string scene;
    bool bossStage;
};

TEST_F(PlaySceneTest, TheStageOptionWritesTheRunStateAndOpensItsVariant) {
    const StageCase cases[] = {
        {1, false, Data::scene_tutoPlay, false},    {3, false, Data::scene_play8Line, false},
        {4, false, Data::scene_play, false},        {6, false, Data::scene_play8Line, true},
        {7, false, Data::scene_play, false},        {9, false, Data::scene_play8Line, false},
        {10, false, Data::scene_play10Line, false}, {12, false, Data::scene_play10Line, true},
        {5, true, Data::scene_play8Line, true},     {8, true, Data::scene_play10Line, true},
    };
    for (const StageCase& c : cases) {
        // Same rule as the table: a boss by request or by a stage number divisible by 6.
        EXPECT_EQ(ChooseStageListScene(c.stage, c.bossFlag || c.stage % 6 == 0).sceneName, c.scene)
            << c.stage;
    }

    // Stages 3, 6 and 12, picked by index, so reordering the table changes what is run. None sets
    // the flag, so the two bosses must follow from the stage number.
    for (const StageCase& c : {cases[1], cases[3], cases[7]}) {
        SCOPED_TRACE(c.stage);
        restartApp();
        RunOptions options;
        options.stage = c.stage;
        options.boss = c.bossFlag;
        options.character = 2;
        SetUpPlay(options);
        // Read before the scene loads, so that the play spent by the run can be told from the
        // count before it.
        const int plays = LimitManager::Instance()->playCount;
        engine->LoadScene(setup.firstScene);
        engine->tick(0);
        ASSERT_TRUE(RunUntil(
            [&] {
                // Polled while scenes change, so the instance is tested before isStart is read.
                return engine->activeScene().name() == c.scene && CtrGame::instance() &&
                       CtrGame::instance()->isStart;
            },
            10, "the play scene"));
        EXPECT_EQ(GameData::SelectStageNo, c.stage);
        EXPECT_EQ(GameData::BossStage, c.bossStage);
        EXPECT_EQ(GameData::SelectBallNum, 2);
        EXPECT_EQ(CtrGame::instance()->selectStageNo, c.stage);
        EXPECT_EQ(CtrEnemy::instance()->bossStage, c.bossStage);
        EXPECT_EQ(LimitManager::Instance()->playCount, plays - 1) << "the run used a play";
    }
}

TEST_F(PlaySceneTest, AnUnknownCharacterStopsTheStart) {
    RunOptions options;
    options.stage = 3;
    options.character = 9999;
    // Must exist before SetUpPlay, which is where the bad character is refused; no scene is loaded
    // in this test.
    dv::LogCapture log;
    SetUpPlay(options);
    EXPECT_TRUE(engine->quitRequested());
    ASSERT_TRUE(setup.exitCode);
    EXPECT_EQ(setup.exitCode(), 2);
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "9999"));
}

TEST_F(PlaySceneTest, AnAutoplayedRunEndsTheAppWithItsRunLine) {
    RunOptions options;
    options.autoplay = true;
    options.headless = true;
    options.stage = 1;
    dv::LogCapture log;
    SetUpPlay(options, true);
    engine->LoadScene(setup.firstScene);
    engine->tick(0);
    // Pictures of the run on the way, for whoever asked for them.
    bool hintShot = false, volleyShot = false, clearShot = false;
    // Time for which balls have been out without a break; it falls back to 0 when none is active.
    double flying = 0;
    // Serves as the end condition and takes the pictures on the side. Its answer depends on the
    // quit request alone, so a picture that never comes about does not hold up the run.
    auto watch = [&] {
        CtrGame* game = CtrGame::instance();
        Player* player = Player::instance();
        CtrUI* ui = CtrUI::instance();
        // Outside the play scene these may be null, and the quit request still has to be answered
        // then.
        if (!game || !player || !ui) return engine->quitRequested();
        if (!hintShot && !PlayManager::Instance()->isLoadScene) {
            Shot("run_start_hint");
            hintShot = true;
        }
        flying = player->activeBall.empty() ? 0 : flying + kFrame;
        if (!volleyShot && flying > 0.6) {
            Shot("run_mid_volley");
            volleyShot = true;
        }
        // Waits until the button has grown to nearly full size, so the picture does not catch it
        // halfway.
        if (!clearShot && ui->_PopupClear->btnNoThanks->activeInHierarchy() &&
            ui->_PopupClear->btnNoThanks->transform().localScale().x > 0.99f) {
            Shot("run_clear_popup");
            clearShot = true;
        }
        return engine->quitRequested();
    };
    ASSERT_TRUE(RunUntil(watch, 600, "the run to end"));
    // What the app does after its last frame.
    engine->sendApplicationQuit();
    ASSERT_TRUE(setup.exitCode);
    EXPECT_EQ(setup.exitCode(), 0);

    // The RUN line is the app's to write last on standard output; the log never holds it.
    ASSERT_TRUE(setup.resultLine);
    const std::string last = setup.resultLine();
    // The number of turns is left open, as it depends on how the run goes; stage, boss and outcome
    // are fixed.
    EXPECT_TRUE(last.starts_with("RUN stage=1 boss=0 turns=")) << last;
    EXPECT_TRUE(last.ends_with("outcome=clear")) << last;
    EXPECT_EQ(engine->activeScene().name(), Data::scene_tutoResult);
    EXPECT_EQ(log.count(dv::LogLevel::Error), 0);
    EXPECT_EQ(log.count("RUN stage="), 0);
}

}  // namespace
