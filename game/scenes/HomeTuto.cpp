#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelShop.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/HomeScreen.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/TourStep.hpp"
#include "game/scenes/TourWiring.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectButton.hpp"
#include "game/stages/StageSelectLayout.hpp"

namespace {

dv::RectTransform& RectOf(ButtonBase& button) {
    return static_cast<dv::RectTransform&>(button.transform());
}

// Ends `step` and runs the manager's operation when the player uses the control the step points at.
template <class Operation>
void DismissOnUse(ButtonBase& control, TutorialSystem* step, Operation operation) {
    const dv::Ref<TutorialSystem> shown(step);
    control.onClick.AddListener([shown, operation] {
        if (shown) shown->EndTutorial();
        if (TutorialManage* tour = TutorialManage::Instance()) (tour->*operation)();
    });
}

}  // namespace

// The first run's home: the everyday home with the tour over it. It shows the shop first, then the
// stage list, where it points at stage 1, which starts the tutorial stage.
void BuildHomeTuto(dv::Scene& scene) {
    HomeLayout layout = PlaceHome(scene, {.tutorial = true});
    PanelStageSelect* stages = PlaceStageSelect(*layout.panels);
    layout.home->panelStageSelecting = stages;

    ButtonBase* shopTile = TourButton(layout.dock, "ButtonShop");
    ButtonBase* shopClose = layout.home->panelShop
                                ? TourButton(&layout.home->panelShop->transform(), "Heading/ButtonClose")
                                : nullptr;
    ButtonBase* stagesTile = TourButton(layout.dock, "ButtonStageSelect");
    ButtonBase* firstStage = nullptr;
    if (stages->ContentParent && stages->ContentParent->childCount() > 0)
        firstStage = stages->ContentParent->GetChild(0)->gameObject().GetComponent<StageSelectButton>();
    if (!shopTile || !shopClose || !stagesTile || !firstStage) return;

    dv::RectTransform* layer = AddTourLayer(scene);
    TutorialSystem* welcome =
        PlaceTourStep(*layer, "Tour Welcome", RectOf(*shopTile),
                      "Welcome, dragon tamer!\nFirst, a look at the shop.", TourSide::Above);
    TutorialSystem* shop =
        PlaceTourStep(*layer, "Tour Shop", RectOf(*shopClose),
                      "Gems, coins and books live here.\nClose it when you are done.", TourSide::Below);
    TutorialSystem* toStages = PlaceTourStep(*layer, "Tour Stages", RectOf(*stagesTile),
                                             "Ready to fly?\nTap Stages to pick one.", TourSide::Above);
    TutorialSystem* stage = PlaceTourStep(*layer, "Tour Stage", RectOf(*firstStage),
                                          "Stage 1 is open.\nTap it for your first run!", TourSide::Below);
    DismissOnUse(*shopTile, welcome, &TutorialManage::SelectStoreButton);
    DismissOnUse(*shopClose, shop, &TutorialManage::SelectHomeButton);
    DismissOnUse(*stagesTile, toStages, &TutorialManage::SelectAdventureButton);
    DismissOnUse(*firstStage, stage, &TutorialManage::SelectStageButton);

    auto* manage = scene.CreateGameObject("TutorialManage")->AddComponent<TutorialManage>();
    manage->StartTutorial = welcome;
    manage->ShopFirstTutorial = shop;
    manage->ShopSecondTutorial = toStages;
    manage->StageTutorial = stage;
}
