/*
 * Checks the life of a single tutorial step: ActiveTuto shows its panel and highlight, EndTutorial
 * dismisses it, and a later frame hides the object and shows NextTutorial if there is one.
 * MakeStep builds each step with both parts hidden, and the tests link steps into chains by hand.
 * Since the hand-over takes a frame, the tests call Step between dismissing a step and looking at
 * its object.
 */
#include "GameTestSupport.hpp"

#include "engine/core/Core.hpp"
#include "game/progression/TutorialSystem.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Steps of a chain as a scene places them: each on its own object with a panel and a highlight.
class TutorialSystemTest : public GameTest {
  protected:
    // The scope delays the start-up until the fields are filled, so TutorialAutoActive, set last,
    // still counts. The panel is a child and disappears with the step's object; the highlight
    // stands alone and has to be switched off separately.
    TutorialSystem* MakeStep(const std::string& name, bool autoActive = false, bool active = true) {
        dv::ConstructionScope scope;
        dv::GameObject* object = dv::GameObject::Create(name);
        object->SetActive(active);
        dv::GameObject* panel = dv::GameObject::Create(name + "Panel", &object->transform());
        panel->SetActive(false);
        dv::GameObject* hilight = dv::GameObject::Create(name + "Hilight");
        hilight->SetActive(false);
        auto* step = object->AddComponent<TutorialSystem>();
        step->TutorialPanel = panel;
        step->TutorialHilight = hilight;
        step->TutorialAutoActive = autoActive;
        return step;
    }
    void Step(double seconds = kFrame) { engine->runSeconds(seconds, kFrame); }
};

}  // namespace

TEST_F(TutorialSystemTest, AStepShowsUntilDismissedThenHandsOverToTheNext) {
    TutorialSystem* first = MakeStep("First");
    TutorialSystem* second = MakeStep("Second", false, false);
    first->NextTutorial = second;
    Step();

    first->ActiveTuto();
    first->ActiveTuto();  // a second call starts no second wait
    EXPECT_TRUE(first->TutorialIsActive);
    EXPECT_TRUE(first->TutorialPanel->activeInHierarchy());
    EXPECT_TRUE(first->TutorialHilight->activeSelf());
    Step(1);
    EXPECT_TRUE(first->gameObject().activeSelf()) << "waits for the player";

    first->EndTutorial();
    // The flag drops inside EndTutorial; the object itself goes with the next frame.
    EXPECT_FALSE(first->TutorialIsActive);
    Step();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->TutorialHilight->activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_TRUE(second->TutorialIsActive);
    EXPECT_TRUE(second->TutorialPanel->activeInHierarchy());

    // The last step of the chain goes without showing anything else.
    second->EndTutorial();
    Step();
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_FALSE(second->TutorialHilight->activeSelf());
}

TEST_F(TutorialSystemTest, AStepOnAnInactiveObjectShowsItsPanelButNeverHandsOver) {
    TutorialSystem* step = MakeStep("Idle", false, false);
    TutorialSystem* next = MakeStep("Next", false, false);
    step->NextTutorial = next;
    step->ActiveTuto();
    // Asks for the panel's own switch, because its parent is inactive and it could not be active
    // in the hierarchy.
    EXPECT_TRUE(step->TutorialPanel->activeSelf());
    EXPECT_TRUE(step->TutorialHilight->activeSelf());
    step->EndTutorial();
    Step(0.5);
    EXPECT_FALSE(next->gameObject().activeSelf());
    EXPECT_FALSE(next->TutorialIsActive);
}

TEST_F(TutorialSystemTest, AnAutoStepShowsWhenCreatedAndAnEndedStepShownAgainHandsOverAtOnce) {
    TutorialSystem* step = MakeStep("Auto", true);
    // Neither ActiveTuto nor a frame has run: the step showed itself as it was created.
    EXPECT_TRUE(step->TutorialIsActive);
    EXPECT_TRUE(step->TutorialPanel->activeSelf());
    step->EndTutorial();
    Step();
    EXPECT_FALSE(step->gameObject().activeSelf());

    // Ending the step switched its object off, so it must be on again before the step can run.
    step->gameObject().SetActive(true);
    step->ActiveTuto();
    Step();
    EXPECT_FALSE(step->gameObject().activeSelf()) << "TutorialEnd is never cleared";
}
