#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/PlaceholderScenes.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/TourStep.hpp"

using namespace SceneKit;

// The home after the tutorial result: the tour's last step points at the way home, which ends it.
void BuildHomeTuto2(dv::Scene& scene) {
    dv::RectTransform* widgets = nullptr;
    PlaceHomeScreen(scene, "Well done!", "Your dragon is ready", &widgets);
    ButtonBase* home = AddButton(*widgets, "Button Home", "Home", kBottom, {0, 360}, kMint, {});

    dv::RectTransform* layer = AddTourLayer(scene);
    const dv::Ref<TutorialSystem> finish(
        PlaceTourStep(*layer, "Tour Finish", static_cast<dv::RectTransform&>(home->transform()),
                      "Great flying!\nTap Home for more stages.", TourSide::Above));
    home->onClick.AddListener([finish] {
        if (finish) finish->EndTutorial();
        if (TutorialManage* tour = TutorialManage::Instance()) tour->TutorialEnd();
    });

    // The first home's manager is still there; this one hands it the steps above and goes.
    auto* manage = scene.CreateGameObject("TutorialManage")->AddComponent<TutorialManage>();
    manage->StartTutorial = finish;
}
