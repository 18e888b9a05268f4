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
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectButton.hpp"
#include "game/stages/StageSelectLayout.hpp"

using namespace SceneKit;

namespace {

// The stage list's first button, which holds stage 1 on the first page.
StageSelectButton* FirstStageButton(const PanelStageSelect& stages) {
    if (!stages.ContentParent || stages.ContentParent->childCount() == 0) return nullptr;
    return stages.ContentParent->GetChild(0)->gameObject().GetComponent<StageSelectButton>();
}

}  // namespace

// The first run's home. The tour opens with a welcome over the play button, which opens the stage
// list; there it points at stage 1, which starts the tutorial stage.
void BuildHomeTuto(dv::Scene& scene) {
    dv::RectTransform* widgets = nullptr;
    PlaceHomeScreen(scene, "Welcome!", "Your first flight", &widgets);
    auto* canvas = static_cast<dv::RectTransform*>(widgets->parent());
    PanelStageSelect* stagePanel = PlaceStageSelect(*canvas);
    const dv::Ref<PanelStageSelect> stages(stagePanel);
    ButtonBase* play = AddButton(*widgets, "Button Play", "Play", kBottom, {0, 360}, kMint, {});

    dv::RectTransform* layer = AddTourLayer(scene);
    const dv::Ref<TutorialSystem> welcome(
        PlaceTourStep(*layer, "Tour Welcome", static_cast<dv::RectTransform&>(play->transform()),
                      "Welcome, dragon tamer!\nTap Play to see the stages.", TourSide::Above));
    StageSelectButton* firstStage = FirstStageButton(*stagePanel);
    dv::Ref<TutorialSystem> stageStep;
    if (firstStage) {
        stageStep =
            PlaceTourStep(*layer, "Tour Stage", static_cast<dv::RectTransform&>(firstStage->transform()),
                          "Stage 1 is open.\nTap it for your first run!", TourSide::Below);
        firstStage->onClick.AddListener([stageStep] {
            if (stageStep) stageStep->EndTutorial();
            if (TutorialManage* tour = TutorialManage::Instance()) tour->SelectStageButton();
        });
    }
    play->onClick.AddListener([stages, welcome] {
        if (stages) {
            stages->SetData();
            stages->Open();
        }
        if (welcome) welcome->EndTutorial();
        if (TutorialManage* tour = TutorialManage::Instance()) tour->SelectAdventureButton();
    });

    auto* manage = scene.CreateGameObject("TutorialManage")->AddComponent<TutorialManage>();
    manage->StartTutorial = welcome;
    manage->StageTutorial = stageStep;
}
