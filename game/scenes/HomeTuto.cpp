#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/HomeCollection.hpp"
#include "game/scenes/HomeScreen.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/TourStep.hpp"
#include "game/scenes/TourWiring.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectButton.hpp"
#include "game/stages/StageSelectLayout.hpp"

namespace {

dv::RectTransform& RectOf(dv::Component& control) {
    return static_cast<dv::RectTransform&>(control.transform());
}

}  // namespace

// The first run's home: the everyday home with the tour over it. The egg shop gives the first egg,
// which the player hatches and takes; then back home, the stage list, and stage 1, which starts the
// tutorial stage.
void BuildHomeTuto(dv::Scene& scene) {
    HomeLayout layout = PlaceHome(scene, {.tutorial = true});
    PanelStageSelect* stages = PlaceStageSelect(*layout.panels);
    layout.home->panelStageSelecting = stages;
    HomeCollection::PlaceAll(scene, layout);
    // Looked up in the scene being built: it is not the active one yet.
    CharacterGetSystem* hatching = scene.registry().find<CharacterGetSystem>();
    PanelBase* eggShop = layout.home->panelBallSkin.get();

    ButtonBase* eggsTile = TourButton(layout.widgets, "Side Eggs/Button Eggs");
    ButtonBase* firstEgg =
        eggShop ? TourButton(&eggShop->transform(), "Egg Normal/Price/Button Buy") : nullptr;
    ButtonBase* eggShopBack = eggShop ? TourButton(&eggShop->transform(), "Button Back") : nullptr;
    dv::Button* egg = nullptr;
    ButtonBase* take = nullptr;
    if (hatching) {
        if (dv::GameObject* object = hatching->Eggs[static_cast<std::size_t>(EggClass::Normal)].get())
            egg = object->GetComponent<dv::Button>();
        if (hatching->CharacterGetButton) take = hatching->CharacterGetButton->GetComponent<ButtonBase>();
    }
    ButtonBase* stagesTile = TourButton(layout.dock, "ButtonStageSelect");
    ButtonBase* firstStage = nullptr;
    if (stages->ContentParent && stages->ContentParent->childCount() > 0)
        firstStage = stages->ContentParent->GetChild(0)->gameObject().GetComponent<StageSelectButton>();
    if (!eggsTile || !firstEgg || !eggShopBack || !egg || !take || !stagesTile || !firstStage) {
        // A layout change moved a control the tour teaches: the home works, the tour is left out.
        dv::Log::Error("The tour of " + scene.name() + " is left out: a control it points at is missing");
        return;
    }

    dv::RectTransform* layer = AddTourLayer(scene);
    TutorialSystem* welcome = PlaceTourStep(*layer, "Tour Welcome", RectOf(*eggsTile),
                                            "Welcome!\nYour first egg\nis waiting.", TourSide::Left);
    TutorialSystem* eggShopStep =
        PlaceTourStep(*layer, "Tour Egg Shop", RectOf(*firstEgg),
                      "This first egg is a gift.\nTap to take it.", TourSide::Below);
    TutorialSystem* hatch =
        PlaceTourStep(*layer, "Tour Hatch", RectOf(*egg), "Tap the egg to hatch it!", TourSide::Above);
    TutorialSystem* takeStep = PlaceTourStep(*layer, "Tour Take", RectOf(*take),
                                             "Your first dragon!\nTake it into your team.", TourSide::Below);
    TutorialSystem* backHome =
        PlaceTourStep(*layer, "Tour Back", RectOf(*eggShopBack), "Now back home, to fly.", TourSide::Above);
    TutorialSystem* toStages = PlaceTourStep(*layer, "Tour Stages", RectOf(*stagesTile),
                                             "Ready to fly?\nTap Stages to pick one.", TourSide::Above);
    TutorialSystem* stage = PlaceTourStep(*layer, "Tour Stage", RectOf(*firstStage),
                                          "Stage 1 is open.\nTap it for your first run!", TourSide::Below);

    // The tour's egg is free and always holds the tour's dragon: the egg shop's first egg, the egg
    // and the take button are the tutorial egg's while the tour runs here.
    const dv::Ref<CharacterGetSystem> system(hatching);
    if (dv::Transform* amount = firstEgg->transform().Find("Amount")) {
        if (auto* price = amount->gameObject().GetComponent<dv::Text>()) price->setText("FREE");
        // Centred on the pill, now that the gem beside it is gone.
        static_cast<dv::RectTransform&>(*amount).setAnchoredPosition({0, 0});
    }
    if (dv::Transform* gem = firstEgg->transform().Find("Gem")) gem->gameObject().SetActive(false);
    firstEgg->onClick.RemoveAllListeners();
    firstEgg->onClick.AddListener([system] {
        if (system) system->TutoEggOpen();
    });
    egg->onClick.RemoveAllListeners();
    egg->onClick.AddListener([system] {
        if (system) system->TutoOpenEgg();
    });
    take->onClick.RemoveAllListeners();
    take->onClick.AddListener([system] {
        if (!system) return;
        system->TutoCharacterGet();
        // The tutorial egg leaves its window up for the tour; the tour goes on under it.
        system->Reset();
    });
    hatching->tutorial01 = takeStep;
    eggShopStep->NextTutorial = hatch;
    backHome->NextTutorial = toStages;

    DismissOnUse(*eggsTile, welcome, &TutorialManage::SelectStoreButton);
    DismissOnUse(*firstEgg, eggShopStep);
    DismissOnUse(*egg, hatch);
    DismissOnUse(*take, takeStep, &TutorialManage::BuyCharacter);
    DismissOnUse(*eggShopBack, backHome, &TutorialManage::SelectHomeButton);
    DismissOnUse(*stagesTile, toStages, &TutorialManage::SelectAdventureButton);
    DismissOnUse(*firstStage, stage, &TutorialManage::SelectStageButton);

    auto* manage = scene.CreateGameObject("TutorialManage")->AddComponent<TutorialManage>();
    manage->StartTutorial = welcome;
    manage->ShopFirstTutorial = eggShopStep;
    // Taking the first dragon or leaving the egg shop both lead home, once.
    manage->ShopSecondTutorial = backHome;
    manage->BuyTutorial = backHome;
    manage->StageTutorial = stage;
}
