/*
 * Decides which chain of tutorial steps starts, and when. The first manager to wake registers
 * itself and outlives its scene; a later one passes its scene's steps to it and is destroyed. The
 * handlers each start one chain, and TutorialEnd sets the flag that stops the purchase chain and
 * makes TourProgress report "done".
 */
#include "game/progression/TutorialManage.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/TutorialSystem.hpp"

namespace {
// FirstStart's default, and nothing writes another value: every manager starts its first chain.
constexpr int kFirstStart = 1;
}  // namespace

TutorialManage* TutorialManage::Instance() {
    return SceneRegistry::Find<TutorialManage>();
}

void TutorialManage::Awake() {
    TutorialManage* first = Instance();
    if (!first) {
        dv::DontDestroyOnLoad(gameObject());
        // Registered where it now lives, so the tour's later scenes find it.
        SceneRegistry::Register(*this);
    } else if (first != this) {
        TutorialManage& survivor = *first;
        // Empty references are copied too, so no step of the previous scene stays behind.
        survivor.StartTutorial = StartTutorial;
        survivor.ShopFirstTutorial = ShopFirstTutorial;
        survivor.ShopSecondTutorial = ShopSecondTutorial;
        survivor.StageTutorial = StageTutorial;
        survivor.UpgradeTutorial = UpgradeTutorial;
        survivor.BuyTutorial = BuyTutorial;
        dv::Destroy(&gameObject());
    }
    // A second manager gets here as well, which is how the new scene's opening chain starts.
    if (GameData::FirstStart == kFirstStart) Begin(StartTutorial);
}

void TutorialManage::Begin(const dv::Ref<TutorialSystem>& step) {
    if (step) step->ActiveTuto();
}

void TutorialManage::SelectStoreButton() {
    Begin(ShopFirstTutorial);
}

void TutorialManage::BuyCharacter() {
    Begin(ShopSecondTutorial);
}

// Shares its chain with BuyCharacter; a repeated call is ignored while that first step is active.
void TutorialManage::SelectHomeButton() {
    Begin(ShopSecondTutorial);
}

void TutorialManage::SelectAdventureButton() {
    Begin(StageTutorial);
}

void TutorialManage::SelectCharacterButton() {
    Begin(UpgradeTutorial);
}

void TutorialManage::SelectStageButton() {}

void TutorialManage::CharacterBought(int characterId) {
    if (characterId != CharacterGetSystem::kTutorialCharacterId) return;
    if (TutorialManage* manager = Instance(); manager && !manager->tourEnded_) Begin(manager->BuyTutorial);
}

void TutorialManage::TutorialEnd() {
    // The flag has to be set here because this object survives the load of the home scene.
    tourEnded_ = true;
    if (PlayManager* playManager = PlayManager::Instance()) playManager->LoadScene(Data::scene_home, false);
}

std::string TutorialManage::TourProgress() {
    TutorialManage* manager = Instance();
    if (!manager || manager->tourEnded_) return "done";
    // A dismissed step is no longer active before its successor starts, which gives the "none" in
    // between.
    for (TutorialSystem* step : dv::FindObjectsOfType<TutorialSystem>()) {
        if (step->TutorialIsActive) return step->gameObject().name();
    }
    return "none";
}
