#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/progression/PanelCharacters.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/HomeCollection.hpp"
#include "game/scenes/HomeScreen.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/TourStep.hpp"
#include "game/scenes/TourWiring.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectLayout.hpp"

namespace {

dv::RectTransform& RectOf(dv::Component& control) {
    return static_cast<dv::RectTransform&>(control.transform());
}

}  // namespace

// The home after the tutorial result: the tour opens the roster and has the player upgrade the
// dragon from the egg with the stage's coins, then points at the play button, which here ends the
// tour and opens the everyday home, where it starts runs.
void BuildHomeTuto2(dv::Scene& scene) {
    HomeLayout layout = PlaceHome(scene, {.tutorial = true});
    layout.home->panelStageSelecting = PlaceStageSelect(*layout.panels);
    HomeCollection::PlaceAll(scene, layout);
    // Looked up in the scene being built: it is not the active one yet.
    PanelCharacters* roster = scene.registry().find<PanelCharacters>();

    ButtonBase* dragonsTile = TourButton(layout.widgets, "Side Dragons/Button Dragons");
    ButtonBase* upgrade = roster ? TourButton(&roster->transform(), "UpgradeButton") : nullptr;
    ButtonBase* rosterBack = roster ? TourButton(&roster->transform(), "Button Back") : nullptr;
    ButtonBase* play = TourButton(layout.widgets, "ButtonPlay");
    if (!dragonsTile || !upgrade || !rosterBack || !play) {
        // A layout change moved a control the tour teaches: the home works, the tour is left out.
        dv::Log::Error("The tour of " + scene.name() + " is left out: a control it points at is missing");
        return;
    }

    dv::RectTransform* layer = AddTourLayer(scene);
    TutorialSystem* dragons =
        PlaceTourStep(*layer, "Tour Dragons", RectOf(*dragonsTile),
                      "Your dragon can\ngrow stronger.\nOpen the team.", TourSide::Left);
    TutorialSystem* upgradeStep = PlaceTourStep(*layer, "Tour Upgrade", RectOf(*upgrade),
                                                "Use your coins\nto level it up!", TourSide::BelowRight);
    TutorialSystem* back = PlaceTourStep(*layer, "Tour Team Back", RectOf(*rosterBack),
                                         "Stronger already!\nBack home now.", TourSide::Above);
    TutorialSystem* finish = PlaceTourStep(
        *layer, "Tour Finish", RectOf(*play),
        "Great flying! Your dragon is ready.\nTap PLAY to start your adventure.", TourSide::Above);
    upgradeStep->NextTutorial = back;
    back->NextTutorial = finish;

    DismissOnUse(*dragonsTile, dragons, &TutorialManage::SelectCharacterButton);
    // The press dismisses the step even when the coins fall short (the roster refuses it aloud):
    // a stage that broke no block pays none, and the tour must not stop here.
    DismissOnUse(*upgrade, upgradeStep);
    DismissOnUse(*rosterBack, back);
    play->onClick.RemoveAllListeners();
    DismissOnUse(*play, finish, &TutorialManage::TutorialEnd);

    // The first home's manager is still there; this one hands it the steps above and goes.
    auto* manage = scene.CreateGameObject("TutorialManage")->AddComponent<TutorialManage>();
    manage->StartTutorial = dragons;
    manage->UpgradeTutorial = upgradeStep;
}
