#include "engine/core/Core.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/CharacterStats.hpp"
#include "game/progression/TourPointer.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/stages/CtrEnemy.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool Overlap(const dv::Rect& a, const dv::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A new player's first minutes, headless and drawn: each step of the tour shows its arrow and text
// over the control it teaches, and using that control moves the tour on, from the first home to home.
class TourTest : public GameTest {
  protected:
    void startAt(int width, int height) {
        dv::Screen::SetSize(width, height);
        render = dv::RenderSystem::Create(*engine, GameRenderSettings(true, width, height));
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
        // The arrow stands beside the control, in line with it, and the bubble leaves it uncovered.
        const dv::Rect target = pointer->target->worldRect();
        const dv::Vec2 arrow = pointer->arrow->worldRect().center();
        EXPECT_FALSE(target.contains(arrow)) << stepName;
        EXPECT_TRUE(std::abs(arrow.x - target.center().x) < target.width / 2 ||
                    std::abs(arrow.y - target.center().y) < target.height / 2)
            << stepName;
        EXPECT_FALSE(Overlap(bubble, target)) << stepName;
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

// Presses a named widget of the scene, as the player would.
void PressNamed(dv::Engine& engine, const std::string& name) {
    dv::GameObject* object = dv::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->activeInHierarchy()) << name;
    const dv::Vec2 at = static_cast<dv::RectTransform&>(object->transform()).worldRect().center();
    dv::Input::QueuePointerDown(at);
    engine.runFrames(1);
    dv::Input::QueuePointerUp(at);
    engine.runFrames(1);
}

TEST_F(TourTest, ANewPlayerIsLedFromTheFirstHomeThroughTheTutorialStageToHome) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(height);
        restartApp();
        // Each size plays the tour on a fresh record.
        dv::PlayerPrefs::DeleteAll();
        startAt(width, height);
        ASSERT_TRUE(reach(Data::scene_home_Tuto));
        TutorialManage* tour = TutorialManage::Instance();
        ASSERT_NE(tour, nullptr);
        EXPECT_EQ(TutorialManage::TourProgress(), "Tour Welcome");
        ASSERT_FALSE(GameData::isBallOwned(CharacterGetSystem::kTutorialCharacterId));

        // The first egg: from the egg shop, hatched and taken, then back home.
        use(showing("Tour Welcome"));
        engine->runSeconds(1.0);
        EXPECT_EQ(dv::GameObject::Find("Tour Welcome"), nullptr) << "dismissed by using its control";
        const int gems = GameData::Gem;
        use(showing("Tour Egg Shop"));
        engine->runSeconds(1.5);  // the egg lands
        CharacterGetSystem* hatching = CharacterGetSystem::instance();
        ASSERT_NE(hatching, nullptr);
        EXPECT_TRUE(hatching->isShowing());
        EXPECT_EQ(GameData::Gem, gems) << "the tour's egg is a gift";
        use(showing("Tour Hatch"));
        engine->runSeconds(1.5);  // the window opens after the egg bursts
        ASSERT_TRUE(hatching->characterPanel->activeInHierarchy());
        EXPECT_EQ(hatching->CharacterData->id, CharacterGetSystem::kTutorialCharacterId);
        EXPECT_FALSE(GameData::isBallOwned(CharacterGetSystem::kTutorialCharacterId)) << "owned when taken";
        use(showing("Tour Take"));
        engine->runSeconds(1.0);
        EXPECT_TRUE(GameData::isBallOwned(CharacterGetSystem::kTutorialCharacterId));
        EXPECT_EQ(GameData::SelectBallNum, CharacterGetSystem::kTutorialCharacterId);
        EXPECT_FALSE(hatching->isShowing());
        // Taking the dragon and leaving the egg shop start the same chain, and only once.
        TourPointer* back = showing("Tour Back");
        ASSERT_NE(back, nullptr);
        const dv::Ref<TutorialSystem> backStep(back->gameObject().GetComponent<TutorialSystem>());
        use(back);
        engine->runSeconds(1.0);
        EXPECT_EQ(dv::GameObject::Find("Tour Back"), nullptr);
        EXPECT_FALSE(backStep->TutorialIsActive) << "leaving the shop did not start its chain again";
        EXPECT_EQ(TutorialManage::TourProgress(), "Tour Stages");

        use(showing("Tour Stages"));
        engine->runSeconds(1.0);
        EXPECT_EQ(TutorialManage::TourProgress(), "Tour Stage");
        use(showing("Tour Stage"));
        ASSERT_TRUE(reach(Data::scene_tutoPlay));

        CtrEnemy* enemy = CtrEnemy::instance();
        ASSERT_NE(enemy, nullptr);
        // A clear that broke a block, which is what the result pays for.
        PlayManager::Instance()->countBreakeBrick = 1;
        for (int hit = 0; hit < 10000 && enemy->isGamePlay; ++hit) enemy->Hit({0, 0, 0}, true);
        engine->runSeconds(3.0);
        PressNamed(*engine, "ButtonNext");
        ASSERT_TRUE(reach(Data::scene_tutoResult));
        engine->runSeconds(4.0);  // the score counts up, the level-up's rewards wait to be taken
        PressNamed(*engine, "ButtonTake");
        engine->runSeconds(2.0);
        use(showing("Tour Result"));
        ASSERT_TRUE(reach(Data::scene_home_Tuto2));
        EXPECT_EQ(TutorialManage::Instance(), tour) << "the first manager leads the whole tour";

        // The upgrade: the roster opens on the dragon from the egg, and one level costs its coins.
        use(showing("Tour Dragons"));
        engine->runSeconds(1.0);
        const int coins = GameData::Coin;
        const int upgrades = GameData::NumberOfUpgrade;
        const BallSkinData& dragon =
            CharacterDatas::Asset()->GetById(CharacterGetSystem::kTutorialCharacterId);
        const int price = CharacterStats::UpgradeCoinPrice(dragon, 1);
        EXPECT_EQ(price, 550);
        ASSERT_GE(coins, price) << "the tutorial result pays for the first upgrade";
        ASSERT_EQ(GameData::characterLevel(dragon.id), 1);
        use(showing("Tour Upgrade"));
        engine->runSeconds(1.0);
        EXPECT_EQ(GameData::characterLevel(dragon.id), 2);
        EXPECT_EQ(GameData::Coin, coins - price);
        EXPECT_EQ(GameData::NumberOfUpgrade, upgrades + 1);
        use(showing("Tour Team Back"));
        engine->runSeconds(1.0);

        use(showing("Tour Finish"));
        EXPECT_EQ(TutorialManage::TourProgress(), "done");
        ASSERT_TRUE(reach(Data::scene_home));
        EXPECT_TRUE(GameData::isBallOwned(0));
    }
}

}  // namespace
