/*
 * Checks the manager that starts the tutorial chains: which control shows which chain, how one
 * manager outlives a scene change, and how a finished chain hands over or ends the tour.
 * MakeManager builds a manager with six separate steps; a test then presses a control through a
 * manager method and reads TutorialIsActive or TourProgress. GameData::FirstStart decides whether
 * a new manager shows its first chain by itself, so tests that look at the other chains set it to
 * 0 before building one. Hand-overs, scene loads and destruction need a frame, which Step runs.
 */
#include "GameTestSupport.hpp"

#include "engine/core/Core.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A manager with a one-step chain for each of its operations, placed like a tutorial home places
// them: every first step on an active object with its panel hidden.
class TutorialManageTest : public GameTest {
  protected:
    static constexpr const char* kNextScene = "Next";

    TutorialManageTest() {
        // Both scenes are empty; they are there so that a load has somewhere to go.
        engine->registerScene(kNextScene, [](dv::Scene&) {});
        engine->registerScene(Data::scene_home, [](dv::Scene&) {});
    }

    TutorialSystem* MakeStep(const std::string& name) {
        dv::GameObject* object = dv::GameObject::Create(name);
        dv::GameObject* panel = dv::GameObject::Create(name + "Panel", &object->transform());
        // Hidden at first, so that a visible panel can only come from the step being shown.
        panel->SetActive(false);
        auto* step = object->AddComponent<TutorialSystem>();
        step->TutorialPanel = panel;
        return step;
    }

    TutorialManage* MakeManager(const std::string& prefix) {
        // The manager is added before its step fields are filled, yet its first chain already
        // shows when this method returns. The scope holds the start-up back until all six fields
        // are set, so it has to stay open to the end.
        dv::ConstructionScope scope;
        auto* manage = dv::GameObject::Create(prefix + "Manage")->AddComponent<TutorialManage>();
        manage->StartTutorial = MakeStep(prefix + "Start");
        manage->ShopFirstTutorial = MakeStep(prefix + "ShopFirst");
        manage->ShopSecondTutorial = MakeStep(prefix + "ShopSecond");
        manage->StageTutorial = MakeStep(prefix + "Stage");
        manage->UpgradeTutorial = MakeStep(prefix + "Upgrade");
        manage->BuyTutorial = MakeStep(prefix + "Buy");
        return manage;
    }

    // Without an argument this runs a single frame, enough for one hand-over or one destruction.
    void Step(double seconds = kFrame) { engine->runSeconds(seconds, kFrame); }
};

TEST_F(TutorialManageTest, TheFirstManagerStaysAcrossScenesAndStartsItsFirstChain) {
    TutorialManage* first = MakeManager("A");
    EXPECT_EQ(TutorialManage::Instance(), first);
    EXPECT_TRUE(first->StartTutorial->TutorialIsActive);
    EXPECT_TRUE(first->StartTutorial->TutorialPanel->activeSelf());
    // Progress is reported as the name of the object whose step is showing.
    EXPECT_EQ(TutorialManage::TourProgress(), "AStart");

    dv::SceneManager::LoadScene(kNextScene);
    // The load is carried out during this frame, not inside LoadScene.
    Step();
    ASSERT_EQ(dv::SceneManager::GetActiveScene().name(), kNextScene);
    ASSERT_EQ(TutorialManage::Instance(), first) << "survives the load";
    EXPECT_FALSE(first->StartTutorial) << "its steps went with their scene";

    // The next scene's manager starts its own first chain, hands its steps over and goes.
    TutorialManage* second = MakeManager("B");
    // Watches the second manager without keeping it alive. The raw pointer must not be used after
    // the next Step, which destroys the object.
    const dv::Ref<TutorialManage> secondRef(second);
    EXPECT_TRUE(second->StartTutorial->TutorialIsActive);
    Step();
    EXPECT_FALSE(secondRef) << "destroyed at the end of the frame";
    EXPECT_EQ(TutorialManage::Instance(), first);
    ASSERT_TRUE(first->StageTutorial);
    EXPECT_EQ(first->StageTutorial->gameObject().name(), "BStage");
    // Pressed on the surviving manager, so this shows that the steps it was handed really work
    // through it.
    first->SelectAdventureButton();
    EXPECT_TRUE(first->StageTutorial->TutorialIsActive);
}

TEST_F(TutorialManageTest, WithFirstStartCleared_AManagerStartsNothing) {
    GameData::FirstStart = 0;
    TutorialManage* manage = MakeManager("A");
    EXPECT_FALSE(manage->StartTutorial->TutorialIsActive);
    EXPECT_EQ(TutorialManage::TourProgress(), "none");
}

// One row of the table below: a control to press and the chain it should show. The chain is a
// pointer to member, so it can be named before a manager exists and compared with the members in
// the inner loop.
struct OperationCase {
    const char* name;
    void (*use)(TutorialManage&);
    // The chain that shows afterwards; null for none.
    dv::Ref<TutorialSystem> TutorialManage::*shows;
};

TEST_F(TutorialManageTest, EachControlStartsItsChain) {
    const OperationCase cases[] = {
        {"store", [](TutorialManage& m) { m.SelectStoreButton(); }, &TutorialManage::ShopFirstTutorial},
        {"buy", [](TutorialManage& m) { m.BuyCharacter(); }, &TutorialManage::ShopSecondTutorial},
        {"home", [](TutorialManage& m) { m.SelectHomeButton(); }, &TutorialManage::ShopSecondTutorial},
        {"adventure", [](TutorialManage& m) { m.SelectAdventureButton(); }, &TutorialManage::StageTutorial},
        {"character", [](TutorialManage& m) { m.SelectCharacterButton(); }, &TutorialManage::UpgradeTutorial},
        {"stage", [](TutorialManage& m) { m.SelectStageButton(); }, nullptr},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        restartApp();
        // The fixture's constructor registered this scene before the restart, so it is registered
        // anew for each case.
        engine->registerScene(kNextScene, [](dv::Scene&) {});
        // Keeps the first chain quiet; a chain that is active afterwards was started by the
        // control.
        GameData::FirstStart = 0;
        TutorialManage* manage = MakeManager("A");
        c.use(*manage);
        for (auto chain : {&TutorialManage::StartTutorial, &TutorialManage::ShopFirstTutorial,
                           &TutorialManage::ShopSecondTutorial, &TutorialManage::StageTutorial,
                           &TutorialManage::UpgradeTutorial, &TutorialManage::BuyTutorial}) {
            const TutorialSystem& step = *(manage->*chain);
            // All six chains are checked, so a control that also starts a wrong one fails. For the
            // stage button the expected chain is null, which equals none of them, and every step
            // must be inactive.
            EXPECT_EQ(step.TutorialIsActive, chain == c.shows) << step.gameObject().name();
        }
    }
}

TEST_F(TutorialManageTest, BuyingAndGoingHomeShareOneChainThatHandsOverOnce) {
    GameData::FirstStart = 0;
    TutorialManage* manage = MakeManager("A");
    TutorialSystem* shop = manage->ShopSecondTutorial.get();
    TutorialSystem* next = MakeStep("AfterShop");
    // The next step starts on an inactive object, so the hand-over has to switch the object on as
    // well as show the step.
    next->gameObject().SetActive(false);
    shop->NextTutorial = next;

    manage->BuyCharacter();
    manage->SelectHomeButton();  // already showing: nothing more
    Step();
    // Although two controls asked for the chain, one ending is enough to close it and pass on.
    shop->EndTutorial();
    Step();
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_TRUE(next->TutorialIsActive);
    EXPECT_EQ(TutorialManage::TourProgress(), "AfterShop");

    // The chain's last step goes quietly.
    next->EndTutorial();
    Step();
    EXPECT_FALSE(next->gameObject().activeSelf());
    EXPECT_EQ(TutorialManage::TourProgress(), "none");
}

TEST_F(TutorialManageTest, EndingTheTourLoadsHome) {
    PlayManager::Instance();
    TutorialManage* manage = MakeManager("A");
    manage->TutorialEnd();
    // Progress changes within the call, while the home scene is only expected after the time
    // below.
    EXPECT_EQ(TutorialManage::TourProgress(), "done");
    Step(3);
    EXPECT_EQ(dv::SceneManager::GetActiveScene().name(), Data::scene_home);
}

}  // namespace
