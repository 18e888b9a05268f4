#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/LoadingAnimation.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/services/CtrSplash.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kLoadedPrefix = "Scene loaded: ";

// The game as the app starts it, driven headless through the UI: presses land on the buttons'
// screen positions and go through the event system like a finger would.
class SceneChainTest : public GameTest {
  protected:
    SceneChainTest() { setup = SetUpGame(*engine, RunOptions{}); }

    void start() {
        engine->LoadScene(setup.firstScene);
        engine->tick(0);
    }

    // Steps until `name` is the active scene and no load runs, then lets its opening settle.
    ::testing::AssertionResult reach(const std::string& name, double maxSeconds = 10) {
        const int maxFrames = static_cast<int>(maxSeconds * 60);
        for (int frame = 0; frame < maxFrames; ++frame) {
            PlayManager* playManager = PlayManager::Instance();
            if (engine->activeScene().name() == name && playManager && !playManager->isLoadScene) {
                engine->runSeconds(1.0);
                return ::testing::AssertionSuccess();
            }
            engine->runFrames(1);
        }
        return ::testing::AssertionFailure()
               << "still in " << engine->activeScene().name() << ", not " << name;
    }

    // A tap on the button's centre. Answers whether the button was there to press.
    bool press(std::string_view buttonName) {
        dv::GameObject* button = dv::GameObject::Find(buttonName);
        if (!button) return false;
        dv::Vec2 at = static_cast<dv::RectTransform&>(button->transform()).worldRect().center();
        dv::Input::QueuePointerDown(at);
        engine->runFrames(1);
        dv::Input::QueuePointerUp(at);
        engine->runFrames(1);
        return true;
    }

    // Ends the run in play the quick way: the enemy falls at once, the stage clear popup counts the
    // score up, and its button leads on.
    bool finishRun() {
        CtrEnemy* enemy = CtrEnemy::instance();
        if (!enemy) return false;
        for (int hit = 0; hit < 10000 && enemy->isGamePlay; ++hit) enemy->Hit({0, 0, 0}, true);
        engine->runSeconds(3.0);
        return press("ButtonNext");
    }

    // The cover is closing over the scene that is being left.
    bool coverShownOver(const std::string& oldScene) {
        engine->runFrames(3);
        LoadingAnimation* cover = LoadingAnimation::Instance();
        return engine->activeScene().name() == oldScene && PlayManager::Instance()->isLoadScene && cover &&
               cover->LoadingOff && cover->LoadingOff->activeInHierarchy();
    }

    std::vector<std::string> loadedScenes() const {
        std::vector<std::string> names;
        for (const auto& entry : log.entries()) {
            if (entry.message.starts_with(kLoadedPrefix))
                names.push_back(entry.message.substr(kLoadedPrefix.size()));
        }
        return names;
    }

    dv::LogCapture log;
    GameSetup setup;
};

TEST_F(SceneChainTest, AReturningPlayerGoesFromTheSplashThroughARunAndBackHome) {
    GameData::notFirstTimeRun = true;
    GameData::BestStage = 1;
    start();
    ASSERT_TRUE(reach(Data::scene_home, 15));
    const int plays = LimitManager::Instance()->playCount;
    // The day's gift comes first on the first visit of the day.
    engine->runSeconds(1.5);
    ASSERT_TRUE(press("Button Take"));

    ASSERT_TRUE(press("ButtonStageSelect"));
    engine->runSeconds(1.0);
    ASSERT_TRUE(press("Stage 2"));
    EXPECT_TRUE(coverShownOver(Data::scene_home));
    ASSERT_TRUE(reach(Data::scene_play));
    EXPECT_EQ(LimitManager::Instance()->playCount, plays - 1);

    ASSERT_TRUE(finishRun());
    EXPECT_TRUE(coverShownOver(Data::scene_play));
    ASSERT_TRUE(reach(Data::scene_result));

    ASSERT_TRUE(press("Button Home"));
    EXPECT_TRUE(coverShownOver(Data::scene_result));
    ASSERT_TRUE(reach(Data::scene_home));

    const std::vector<std::string> expected = {Data::scene_splash, Data::scene_title,  Data::scene_home,
                                               Data::scene_play,   Data::scene_result, Data::scene_home};
    EXPECT_EQ(loadedScenes(), expected);
    EXPECT_EQ(PlayManager::Instance()->sceneType, SceneType::Home);
}

TEST_F(SceneChainTest, TheFirstRunTakesTheTutorialTourAndOwnsTheFirstDragon) {
    start();
    ASSERT_TRUE(reach(Data::scene_home_Tuto, 15));
    EXPECT_TRUE(GameData::notFirstTimeRun);
    EXPECT_TRUE(GameData::isBallOwned(0));
    const int plays = LimitManager::Instance()->playCount;

    ASSERT_TRUE(press("ButtonStageSelect"));
    engine->runSeconds(1.0);
    ASSERT_TRUE(press("Stage 1"));
    ASSERT_TRUE(reach(Data::scene_tutoPlay));
    EXPECT_EQ(LimitManager::Instance()->playCount, plays) << "the tutorial stage is free";
    ASSERT_TRUE(finishRun());
    ASSERT_TRUE(reach(Data::scene_tutoResult));
    ASSERT_TRUE(press("Button Home"));
    ASSERT_TRUE(reach(Data::scene_home_Tuto2));
    ASSERT_TRUE(press("ButtonPlay")) << "the tour's last step";
    ASSERT_TRUE(reach(Data::scene_home));

    const std::vector<std::string> expected = {
        Data::scene_splash,     Data::scene_title,      Data::scene_home_Tuto, Data::scene_tutoPlay,
        Data::scene_tutoResult, Data::scene_home_Tuto2, Data::scene_home};
    EXPECT_EQ(loadedScenes(), expected);
}

TEST_F(SceneChainTest, TheSplashHoldsItsMarkBeforeTheTitle) {
    start();
    engine->runSeconds(1.9);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_splash);
    EXPECT_FALSE(PlayManager::Instance()->isFade);
    engine->runSeconds(0.3);
    EXPECT_TRUE(PlayManager::Instance()->isFade) << "set as the mark fades out";
    EXPECT_EQ(engine->activeScene().name(), Data::scene_splash) << "the cover closes over the mark first";
    ASSERT_TRUE(reach(Data::scene_title, 3));
}

// From the studio's mark to home, every frame shows a finished picture: the mark, the cover coming in
// over it, the title, or home. The cover's opening (the game's wordmark) never plays over the mark,
// and the currency bar only comes with home.
TEST_F(SceneChainTest, TheStartIsOneContinuousPictureFromTheStudioMarkToHome) {
    GameData::notFirstTimeRun = true;
    start();
    LoadingAnimation* loading = LoadingAnimation::Instance();
    ASSERT_NE(loading, nullptr);
    dv::GameObject* mark = dv::GameObject::Find("Splash");
    ASSERT_NE(mark, nullptr);
    const dv::Ref<dv::CanvasGroup> markGroup(mark->GetComponent<dv::CanvasGroup>());
    const dv::Ref<dv::CanvasGroup> coverGroup(loading->LoadingOff->GetComponent<dv::CanvasGroup>());
    CommonUI* overlay = PlayManager::Instance()->commonUI.get();
    ASSERT_NE(overlay, nullptr);

    // The mark's own fade-in from the bare backdrop comes first.
    engine->runSeconds(CtrSplash::kFadeInTime);
    int frames = 0;
    for (; frames < 600; ++frames) {
        const std::string& scene = engine->activeScene().name();
        if (scene == Data::scene_home && !PlayManager::Instance()->isLoadScene) break;
        EXPECT_FALSE(loading->LoadingOn->activeInHierarchy()) << "frame " << frames;
        if (scene == Data::scene_splash) {
            const float markAlpha = markGroup ? markGroup->alpha() : 0.0f;
            const float coverAlpha = loading->LoadingOff->activeInHierarchy() ? coverGroup->alpha() : 0.0f;
            EXPECT_GE(markAlpha + coverAlpha, 0.5f) << "an empty screen at frame " << frames;
        }
        if (scene == Data::scene_splash || scene == Data::scene_title) {
            EXPECT_FALSE(overlay->_CoinGem->gameObject().activeSelf()) << scene;
        }
        engine->runFrames(1);
    }
    ASSERT_EQ(engine->activeScene().name(), Data::scene_home);
    EXPECT_TRUE(overlay->_CoinGem->gameObject().activeSelf());
    const double seconds = CtrSplash::kFadeInTime + frames / 60.0;
    std::printf("Splash to home: %.2f s\n", seconds);
    EXPECT_LT(seconds, 4.0);
    const std::vector<std::string> expected = {Data::scene_splash, Data::scene_title, Data::scene_home};
    EXPECT_EQ(loadedScenes(), expected);
}

// Each scene on its own, loaded straight by the engine and looked at before its controller moves on.
// The play scenes show the HUD instead of a title.
TEST_F(SceneChainTest, EveryScenePlacesAMainCameraAndATitle) {
    for (const std::string& name : engine->sceneNames()) {
        // The splash shows the studio's mark and the title the game's wordmark instead of a card; both
        // are checked below.
        if (name == Data::scene_splash || name == Data::scene_title) continue;
        engine->LoadScene(name);
        engine->runSeconds(0.5);
        ASSERT_EQ(engine->activeScene().name(), name);
        dv::Camera* camera = dv::Camera::main();
        ASSERT_NE(camera, nullptr) << name;
        EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera")) << name;
        if (PlayManager::IsPlayScene(name) || name == Data::scene_tutoPlay) continue;
        dv::GameObject* heading = dv::GameObject::Find("Heading");
        ASSERT_NE(heading, nullptr) << name;
        ASSERT_NE(heading->GetComponent<dv::Text>(), nullptr) << name;
        EXPECT_FALSE(heading->GetComponent<dv::Text>()->text().empty()) << name;
    }
    engine->LoadScene(Data::scene_splash);
    engine->runFrames(2);
    ASSERT_NE(dv::Camera::main(), nullptr);
    EXPECT_NE(dv::GameObject::Find("Studio"), nullptr);
    engine->LoadScene(Data::scene_title);
    engine->runFrames(1);
    ASSERT_NE(dv::Camera::main(), nullptr);
    EXPECT_NE(dv::GameObject::Find("Wordmark"), nullptr);
}

}  // namespace
