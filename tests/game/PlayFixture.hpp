#pragma once

#include "GameTestSupport.hpp"

#include "engine/core/Core.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "game/GameSetup.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/player/Player.hpp"
#include "game/scenes/PlayRun.hpp"
#include "game/scenes/PlayScene.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// A real play scene, headless: the game set up as the app does it (art, data, scenes), the fixture's
// fixed clock and seed, frames of 1/60 s. Scenes open straight (LoadVariant) or the way a stage
// button opens them (StartStage: run state, loading cover, asynchronous load).
class PlayTest : public GameTest {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // Long enough for the start-up sequence: the first row, the top row, the unlock.
    static constexpr double kStartSeconds = 0.8;

    ~PlayTest() override {
        dv::Time::setTimeScale(1);
        dv::Screen::Reset();
    }

    // The game as the app sets it up, optionally drawing into an offscreen surface of that size.
    void SetUpPlay(RunOptions options = {}, bool render = false, int width = 540, int height = 960) {
        dv::Screen::SetSize(width, height);
        if (render) {
            renderSystem = dv::RenderSystem::Create(*engine, GameRenderSettings(true, width, height));
            dv::CanvasSystem::install(*engine);
            // Frames are simulated undrawn; Shot draws the one it saves.
            if (renderSystem) renderSystem->SetRenderingEnabled(false);
        }
        setup = SetUpGame(*engine, options);
        PlayManager::Instance();
    }

    // Opens a variant directly and runs its start-up.
    void LoadVariant(PlaySceneVariant variant, int stage = 7, bool boss = false) {
        GameData::SelectStageNo = stage;
        GameData::BossStage = boss;
        engine->LoadScene(PlaySceneName(variant));
        engine->tick(0);
        Step(kStartSeconds);
    }

    // Starts a stage through the stage list's path and waits until the run is ready to aim.
    ::testing::AssertionResult StartStage(int stage, bool boss = false) {
        RunRequest request;
        request.stageNo = stage;
        request.isBoss = boss;
        StartRun(request);
        return RunUntil(
            [] {
                CtrGame* game = CtrGame::instance();
                PlayManager* playManager = PlayManager::Instance();
                return game && game->isStart && playManager && !playManager->isLoadScene;
            },
            10, "the run to start");
    }

    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, double maxSeconds,
                                        const char* what) {
        const int frames = static_cast<int>(maxSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done()) return ::testing::AssertionSuccess();
            engine->tick(kFrame);
        }
        if (done()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited " << maxSeconds << " s for " << what;
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }

    // Draws the frame as it stands into $DV_PLAY_SHOTS/<name>.png when that folder is given: a way to
    // look at the scenes, not a check.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("DV_PLAY_SHOTS");
        if (!folder || !renderSystem) return;
        std::filesystem::create_directories(folder);
        renderSystem->SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }

    GameSetup setup;
    dv::RenderSystem* renderSystem = nullptr;
};
