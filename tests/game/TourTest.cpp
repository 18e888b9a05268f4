#include "engine/core/Core.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/progression/TourPointer.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A new player's first minutes, headless and drawn: each step of the tour shows its arrow and text
// over the control it teaches, and using that control moves the tour on, from the first home to home.
class TourTest : public GameTest {
  protected:
    void startAt(int width, int height) {
        dv::Screen::SetSize(width, height);
        render = dv::RenderSystem::Create(*engine, {.headless = true, .width = width, .height = height});
        dv::CanvasSystem::install(*engine);
        if (render) render->SetRenderingEnabled(false);
        setup = SetUpGame(*engine, RunOptions{});
        engine->LoadScene(setup.firstScene);
        engine->tick(0);
        tag = std::to_string(width) + "x" + std::to_string(height);
        screen = {static_cast<float>(width), static_cast<float>(height)};
    }
    ~TourTest() override { dv::Screen::Reset(); }

    ::testing::AssertionResult reach(const std::string& name) {
        for (int frame = 0; frame < 900; ++frame) {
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

    // The step showing, with its arrow over a shown target and its bubble whole on the screen.
    TourPointer* showing(const std::string& stepName) {
        dv::GameObject* object = dv::GameObject::Find(stepName);
        if (!object) {
            ADD_FAILURE() << stepName << " is not showing";
            return nullptr;
        }
        auto* step = object->GetComponent<TutorialSystem>();
        auto* pointer = object->GetComponent<TourPointer>();
        EXPECT_TRUE(step->TutorialIsActive) << stepName;
        EXPECT_TRUE(step->TutorialPanel->activeInHierarchy()) << stepName;
        EXPECT_TRUE(pointer->targetShown()) << stepName;
        EXPECT_EQ(pointer->group->alpha(), 1.0f) << stepName;
        const dv::Rect bubble = pointer->bubble->worldRect();
        EXPECT_GE(bubble.x, 0) << stepName;
        EXPECT_LE(bubble.x + bubble.width, screen.x) << stepName;
        EXPECT_GE(bubble.y, 0) << stepName;
        EXPECT_LE(bubble.y + bubble.height, screen.y) << stepName;
        // The arrow stands between the bubble and the control.
        const dv::Rect target = pointer->target->worldRect();
        const dv::Vec2 arrow = pointer->arrow->worldRect().center();
        EXPECT_FALSE(target.contains(arrow)) << stepName;
        EXPECT_LT(std::abs(arrow.x - target.center().x), target.width / 2) << stepName;
        shoot(stepName);
        return pointer;
    }

    // Uses the control the step points at, as the player would.
    void use(TourPointer* pointer) {
        ASSERT_NE(pointer, nullptr);
        const dv::Vec2 at = pointer->target->worldRect().center();
        dv::Input::QueuePointerDown(at);
        engine->runFrames(1);
        dv::Input::QueuePointerUp(at);
        engine->runFrames(1);
    }

    void shoot(const std::string& name) {
        if (!render) return;
        render->SetRenderingEnabled(true);
        engine->runFrames(1);
        render->SetRenderingEnabled(false);
        const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "tour";
        std::filesystem::create_directories(folder);
        const std::filesystem::path png = folder / (name + "_" + tag + ".png");
        if (render->SaveScreenshot(png)) std::printf("Tour screenshot: %s\n", png.c_str());
    }

    GameSetup setup;
    dv::RenderSystem* render = nullptr;
    std::string tag;
    dv::Vec2 screen;
};

TEST_F(TourTest, ANewPlayerIsLedFromTheFirstHomeThroughTheTutorialStageToHome) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(height);
        restartApp();
        // Each size plays the tour on a fresh record.
        GameData::notFirstTimeRun = false;
        GameData::setBallOwned(0, false);
        startAt(width, height);
        ASSERT_TRUE(reach(Data::scene_home_Tuto));
        TutorialManage* tour = TutorialManage::Instance();
        ASSERT_NE(tour, nullptr);
        EXPECT_EQ(TutorialManage::TourProgress(), "Tour Welcome");

        use(showing("Tour Welcome"));
        engine->runSeconds(1.0);
        EXPECT_EQ(dv::GameObject::Find("Tour Welcome"), nullptr) << "dismissed by using its control";
        use(showing("Tour Shop"));
        engine->runSeconds(1.0);
        use(showing("Tour Stages"));
        engine->runSeconds(1.0);
        EXPECT_EQ(TutorialManage::TourProgress(), "Tour Stage");
        use(showing("Tour Stage"));
        ASSERT_TRUE(reach(Data::scene_tutoPlay));

        CtrEnemy* enemy = CtrEnemy::instance();
        ASSERT_NE(enemy, nullptr);
        for (int hit = 0; hit < 10000 && enemy->isGamePlay; ++hit) enemy->Hit({0, 0, 0}, true);
        engine->runSeconds(3.0);
        dv::GameObject* next = dv::GameObject::Find("ButtonNext");
        ASSERT_NE(next, nullptr);
        const dv::Vec2 at = static_cast<dv::RectTransform&>(next->transform()).worldRect().center();
        dv::Input::QueuePointerDown(at);
        engine->runFrames(1);
        dv::Input::QueuePointerUp(at);
        ASSERT_TRUE(reach(Data::scene_tutoResult));
        engine->runSeconds(4.0);  // the score counts up before the way home shows
        use(showing("Tour Result"));
        ASSERT_TRUE(reach(Data::scene_home_Tuto2));

        EXPECT_EQ(TutorialManage::Instance(), tour) << "the first manager leads the whole tour";
        use(showing("Tour Finish"));
        EXPECT_EQ(TutorialManage::TourProgress(), "done");
        ASSERT_TRUE(reach(Data::scene_home));
        EXPECT_TRUE(GameData::isBallOwned(0));
    }
}

}  // namespace
