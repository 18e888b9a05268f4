#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/results/CtrResult.hpp"
#include "game/scenes/ResultLayout.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/TourStep.hpp"

// The tutorial's result leads to the second tutorial home; the tour points the way once the home
// button is up.
void BuildResultTuto(dv::Scene& scene) {
    CtrResult* result = PlaceResultScreen(scene, true);
    ButtonBase* home =
        result && result->buttonHome ? result->buttonHome->GetComponent<ButtonBase>() : nullptr;
    if (!home) return;
    TutorialSystem* step =
        PlaceTourStep(*AddTourLayer(scene), "Tour Result", static_cast<dv::RectTransform&>(home->transform()),
                      "Your first clear!\nTap Home to carry on.", TourSide::Above);
    step->TutorialAutoActive = true;
    const dv::Ref<TutorialSystem> shown(step);
    home->onClick.AddListener([shown] {
        if (shown) shown->EndTutorial();
    });
}
