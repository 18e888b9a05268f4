/*
 * Tests the play HUD against real scene objects: camera fit by screen shape, score count-up,
 * per-turn bonuses, rocket charge, pause key, and the layout of plates and buttons. The first test
 * calls the pure fit function, while the others call LoadHud, act through the HUD or the turn
 * loop, and then run frames before reading what the tweens left on screen. Counters change during
 * the call itself, but labels and scales need simulated time, so the length of each Step is part
 * of what is tested. The last two tests walk one loaded scene through several screen sizes, so
 * state from one size carries into the next.
 */
#include "game/PlayHudFixture.hpp"

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/ui/PopupPause.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// One expected camera fit: aspect is width divided by height, and size is the orthographic size
// for the normal variant. The tall variant's size is derived from it in the test.
struct FitRow {
    float aspect;
    float size;
    float rocketScale;  // 0: the rocket area keeps its own scale
};

TEST(CameraFit, EachScreenShapeGetsItsRowAndTheTallVariantZoomsOut) {
    const FitRow rows[] = {
        {0.40f, 8.69f, 0},
        {1080.0f / 2400, 7.8f, 0},
        {0.43f, 7.8f, 0},
        {0.475f, 7.6f, 0},
        {0.49f, 7.4f, 0},
        {0.5f, 7.03f, 0},
        {1080.0f / 1920, 6.28f, 0},
        {1200.0f / 1920, 7.15f, 0.85f},
        {0.75f, 7.5f, 0.825f},
        {1.6f, 7.5f, 0.825f},
        // Exactly on a boundary of the open rows: the last row.
        {0.47f, 7.5f, 0.825f},
        {0.48f, 7.5f, 0.825f},
        {0.495f, 7.5f, 0.825f},
        {0.55f, 7.5f, 0.825f},
        {0.58f, 7.5f, 0.825f},
    };
    for (const FitRow& row : rows) {
        SCOPED_TRACE(row.aspect);
        const CtrUI::CameraFit fit = CtrUI::FitCamera(row.aspect, false);
        EXPECT_FLOAT_EQ(fit.orthographicSize, row.size);
        // A zero in the table means the fit must carry no rocket scale at all, not a scale of
        // zero.
        EXPECT_EQ(fit.rocketAreaScale.has_value(), row.rocketScale > 0);
        // The expectation above does not stop the test, so the optional is checked again before it
        // is read.
        if (fit.rocketAreaScale) {
            EXPECT_FLOAT_EQ(*fit.rocketAreaScale, row.rocketScale);
        }
        // The tall variant scales the same row by 1.307: for 1080x1920, 6.28 becomes about 8.21.
        EXPECT_FLOAT_EQ(CtrUI::FitCamera(row.aspect, true).orthographicSize, row.size * 1.307f);
    }
}

TEST_F(PlayHudTest, TheCameraIsFittedWhenTheHudIsCreatedAndAgainAfterAResize) {
    // 1200 / 1920 is 0.625, the row with size 7.15 and a rocket scale of 0.85.
    LoadHud(1200, 1920);
    dv::Transform* rocketArea = rocket.areaTransform;
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.15f);
    EXPECT_FLOAT_EQ(rocketArea->localScale().x, 0.85f);

    dv::Screen::SetSize(1080, 2400);
    // One frame is enough for the HUD to pick up the new size. The aspect is now 0.45, whose row
    // has no rocket scale, so the earlier 0.85 has to be undone and not just left in place.
    engine->runFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.8f);
    EXPECT_FLOAT_EQ(rocketArea->localScale().x, 1.0f) << "a narrow screen keeps the authored width";
}

TEST_F(PlayHudTest, BankedPointsCountUpInTheScoreLabelAndReachTheRecord) {
    LoadHud();
    GameData::NumberOfScore = 500;
    hud.ui->AddScore(1250);
    // The totals are read before any frame runs: banking is immediate and only the label lags
    // behind. The lifetime total goes from 500 to 1750, while the run's score starts from zero.
    EXPECT_EQ(playManager().score, 1250);
    EXPECT_EQ(GameData::NumberOfDailyScore, 1250);
    EXPECT_EQ(GameData::NumberOfScore, 1750);
    EXPECT_TRUE(hud.ui->isScoreAnim);

    Step(0.2);
    const std::string midway = hud.ui->textScore->text();
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "1,250") << "still counting";
    Step(0.4);
    EXPECT_FALSE(hud.ui->isScoreAnim);
    EXPECT_EQ(hud.ui->textScore->text(), "1,250");
}

TEST_F(PlayHudTest, TwoCountUpsCloseTogetherEndOnTheRunsTotal) {
    LoadHud();
    hud.ui->AddScore(400);
    Step(0.2);
    hud.ui->AddScore(1000000);
    // This is 0.55 s after the first call but only 0.35 s after the second.
    Step(0.35);
    // The first count-up's end stopped both; the label shows the total at once.
    EXPECT_FALSE(hud.ui->isScoreAnim);
    EXPECT_EQ(hud.ui->textScore->text(), "1,000,400");
    // More time passes to show that no leftover count-up writes an older value over the total.
    Step(0.5);
    EXPECT_EQ(hud.ui->textScore->text(), "1,000,400");
}

TEST_F(PlayHudTest, LabelsShowTurnAndBallCount) {
    LoadHud();
    hud.ui->SetTurn(12);
    hud.ui->SetBallCount(37);
    EXPECT_EQ(hud.ui->textTurn->text(), "12");
    EXPECT_EQ(hud.ballCount->text, "x37");
}

TEST_F(PlayHudTest, TheReturnBallButtonPopsInAndVanishesAtOnce) {
    LoadHud();
    dv::Transform& button = hud.ui->btnReturnBall->transform();
    EXPECT_FLOAT_EQ(button.localScale().x, 0) << "hidden when the HUD starts";
    hud.ui->SetReturnBallButton(true);
    Step(0.15);
    EXPECT_FLOAT_EQ(button.localScale().x, 1);
    // Asking again and running a single frame lets the hide arrive while a pop-in may still be
    // under way. The 0.15 s that follows is as long as the full pop-in was given above.
    hud.ui->SetReturnBallButton(true);
    engine->runFrames(1);
    hud.ui->SetReturnBallButton(false);
    EXPECT_FLOAT_EQ(button.localScale().x, 0);
    Step(0.15);
    EXPECT_FLOAT_EQ(button.localScale().x, 0) << "the stopped pop-in must not come back";
}

TEST_F(PlayHudTest, TheLuckyBonusIsPaidOncePerTurn) {
    LoadHud();
    hud.ui->LuckyBonus();
    hud.ui->LuckyBonus();
    EXPECT_EQ(playManager().countLuckyBonus, 1);
    EXPECT_TRUE(hud.banners->isLucky);
    // Waiting must not make the bonus available again; only the turn step further down does.
    Step(1.6);
    hud.ui->LuckyBonus();
    EXPECT_EQ(playManager().countLuckyBonus, 1) << "still the same turn";
    NextTurnReady();
    hud.ui->LuckyBonus();
    EXPECT_EQ(playManager().countLuckyBonus, 2);
}

TEST_F(PlayHudTest, EachReadyTurnChargesTheRocketUnlessItIsReady) {
    LoadHud();
    ButtonRocket& button = *rocket.button;
    // Keeps the two charges below the full count, so the rocket does not become ready by itself
    // before the flag is set by hand.
    button.reloadMaxCount = 5;
    hud.ui->NextTurnReady();
    hud.ui->NextTurnReady();
    EXPECT_FLOAT_EQ(button.reloadCount, 2);
    button.isRocketReady = true;
    hud.ui->NextTurnReady();
    EXPECT_FLOAT_EQ(button.reloadCount, 2);
}

TEST_F(PlayHudTest, AnAllClearIsCountedForTheRun) {
    LoadHud();
    hud.ui->AllClear();
    EXPECT_EQ(playManager().countAllClear, 1);
    EXPECT_TRUE(hud.banners->isAllClear);
}

TEST_F(PlayHudTest, HoldingTheBackKeyTogglesThePauseOncePerPress) {
    PopupPause* pause = nullptr;
    // The extra step runs at the end of the scene builder, when hud.ui already exists, and the
    // scene is built before LoadHud returns, so pause is set by the time it is used.
    LoadHud(540, 960, false, [&](dv::Scene& scene) {
        pause = scene.CreateGameObject("PopupPause")->AddComponent<PopupPause>();
        hud.ui->_PopupPause = pause;
    });
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    engine->runFrames(5);
    EXPECT_TRUE(pause->isOn);
    // The release and the next press are queued with no frame between them, and the second press
    // must still close the popup.
    dv::Input::QueueKeyUp(dv::KeyCode::Escape);
    dv::Input::QueueKeyDown(dv::KeyCode::Escape);
    engine->runFrames(3);
    EXPECT_FALSE(pause->isOn);
}

// --- the look ---

struct ScreenCase {
    int width, height;
};

// The HUD's plates and buttons, and the rocket button beside them: each must be whole on screen and
// clear of the others.
std::vector<std::pair<std::string, dv::Rect>> HudRects(const PlayHud& hud, const RocketControls& rocket) {
    std::vector<std::pair<std::string, dv::Rect>> rects;
    for (const char* name : {"Button Pause", "Score", "Turn", "Button ReturnBall"}) {
        dv::Transform* found = hud.root->Find(name);
        // A missing part fails the test but the rest are still measured.
        if (!found) {
            ADD_FAILURE() << name << " is missing";
            continue;
        }
        rects.emplace_back(name, static_cast<dv::RectTransform*>(found)->worldRect());
    }
    rects.emplace_back("rocket", static_cast<dv::RectTransform&>(rocket.button->transform()).worldRect());
    return rects;
}

bool Overlap(const dv::Rect& a, const dv::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one
    // spanning 0 to 10 and one starting at 10 give 10 < 10, which is false.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(PlayHudTest, EveryPlateAndButtonIsWholeOnScreenAndClearOfTheOthers) {
    for (ScreenCase screen : {ScreenCase{540, 960}, ScreenCase{1080, 2400}, ScreenCase{1200, 1920},
                              ScreenCase{768, 1024}, ScreenCase{1440, 3360}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        dv::Screen::SetSize(screen.width, screen.height);
        // hud.ui is null only on the first pass. Later sizes reuse the loaded scene and so also
        // test the layout after a resize.
        if (!hud.ui) LoadHud(screen.width, screen.height);
        engine->runFrames(1);
        // The button starts at zero scale, so it has to be shown and given time to pop in before
        // its rectangle means anything.
        hud.ui->SetReturnBallButton(true);
        Step(0.2);
        const auto rects = HudRects(hud, rocket);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const dv::Rect& r = rects[i].second;
            EXPECT_GE(r.x, 0) << rects[i].first;
            EXPECT_GE(r.y, 0) << rects[i].first;
            EXPECT_LE(r.x + r.width, screen.width + 0.5f) << rects[i].first;
            EXPECT_LE(r.y + r.height, screen.height + 0.5f) << rects[i].first;
            // Starting at i + 1 compares each pair once and never a rectangle with itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(r, rects[j].second)) << rects[i].first << " overlaps " << rects[j].first;
            }
        }
        // The caption is a child with its own rectangle, so the button being on screen does not
        // prove that its text is.
        const dv::Rect caption =
            static_cast<dv::RectTransform*>(hud.root->Find("Button ReturnBall/Caption"))->worldRect();
        EXPECT_GE(caption.y, 0) << "the recall caption is cut off";
        EXPECT_LE(caption.x + caption.width, screen.width + 0.5f) << "the recall caption is cut off";
    }
}

// Renders the HUD headless at rest and in its busiest moments (ten combos with the lucky banner, the
// all-clear), on a small and a tall phone. Set DV_HUD_SHOTS to a folder to keep the pictures.
TEST_F(PlayHudTest, RendersHeadlessAtPhoneSizes) {
    LoadHud(540, 960, true);
    ASSERT_NE(renderSystem, nullptr);
    const char* folder = std::getenv("DV_HUD_SHOTS");
    // Without the variable the pictures go to prefsDir, so saving is tested either way.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : prefsDir;
    // Only the frames that are kept are drawn: the software renderer is slow under the sanitizers.
    renderSystem->SetRenderingEnabled(false);
    auto shot = [&](const std::string& name) {
        renderSystem->SetRenderingEnabled(true);
        engine->runFrames(1);
        renderSystem->SetRenderingEnabled(false);
        const std::string size =
            std::to_string(renderSystem->width()) + "x" + std::to_string(renderSystem->height());
        EXPECT_TRUE(renderSystem->SaveScreenshot(out / ("hud_" + name + "_" + size + ".png")));
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        // A failed assertion here leaves only the lambda; the test goes on to the next picture.
        ASSERT_TRUE(renderSystem->ReadPixels(pixels, w, h));
        EXPECT_EQ(w, dv::Screen::width());
        EXPECT_EQ(h, dv::Screen::height());
    };

    for (ScreenCase screen : {ScreenCase{540, 960}, ScreenCase{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        renderSystem->SetHeadlessSize(screen.width, screen.height);
        hud.ui->SetTurn(37);
        hud.ui->SetBallCount(42);
        // Adds only what is missing, so the total is 1,234,567 at both sizes whatever the run has
        // already banked.
        hud.ui->AddScore(1234567 - playManager().score);
        hud.ui->SetReturnBallButton(true);
        rocket.button->reloadCount = 0;
        hud.ui->NextTurnReady();
        Step(0.6);
        shot("rest");

        // Ten breaks raise the combo from 0 to its cap of 10. The badges fill a row of six and
        // then start a second one unit lower: i = 7 lands at x -1.5, y 0.5.
        for (int i = 0; i < 10; ++i) BreakBlock({-2.5f + (i % 6), 1.5f - (i / 6), 0});
        Step(0.5);
        shot("lucky");
        Step(1.2);
        hud.ui->AllClear();
        Step(0.5);
        shot("allclear");
        Step(2.0);
        // One turn step separates the two all-clears, so the second falls in the very next turn.
        NextTurnReady();
        hud.ui->AllClear();
        Step(0.5);
        shot("allclear_x2");
        Step(2.0);
        // Two steps put a turn without an all-clear between this size's last one and the next
        // size's first.
        NextTurnReady();
        NextTurnReady();
    }
}

}  // namespace
