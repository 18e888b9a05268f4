#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/HomeScreen.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/TourStep.hpp"
#include "game/scenes/TourWiring.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectLayout.hpp"

// The home after the tutorial result: the tour's last step points at the play button, which here ends
// the tour and opens the everyday home, where it starts runs.
void BuildHomeTuto2(dv::Scene& scene) {
    HomeLayout layout = PlaceHome(scene, {.tutorial = true});
    layout.home->panelStageSelecting = PlaceStageSelect(*layout.panels);
    ButtonBase* play = TourButton(layout.widgets, "ButtonPlay");
    if (!play) return;

    TutorialSystem* finish = PlaceTourStep(
        *AddTourLayer(scene), "Tour Finish", static_cast<dv::RectTransform&>(play->transform()),
        "Great flying! Your dragon is ready.\nTap PLAY to start your adventure.", TourSide::Above);
    const dv::Ref<TutorialSystem> shown(finish);
    play->onClick.RemoveAllListeners();
    play->onClick.AddListener([shown] {
        if (shown) shown->EndTutorial();
        if (TutorialManage* tour = TutorialManage::Instance()) tour->TutorialEnd();
    });

    // The first home's manager is still there; this one hands it the step above and goes.
    auto* manage = scene.CreateGameObject("TutorialManage")->AddComponent<TutorialManage>();
    manage->StartTutorial = finish;
}
