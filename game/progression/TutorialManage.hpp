#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <string>

class TutorialSystem;

// The tour's conductor in the tutorial home scenes: starts the first chain of steps when it is
// created, starts further chains when the player uses the controls the scene binds to it, and ends
// the tour by going home. The first one made survives the scene changes of the tour.
class TutorialManage : public dv::Component {
  public:
    // First steps of the tour's chains.
    dv::Ref<TutorialSystem> StartTutorial;
    dv::Ref<TutorialSystem> ShopFirstTutorial;
    dv::Ref<TutorialSystem> ShopSecondTutorial;
    dv::Ref<TutorialSystem> StageTutorial;
    dv::Ref<TutorialSystem> UpgradeTutorial;
    // The manager that survives scene changes, or null.
    static TutorialManage* Instance();
    // First step of the chain shown once character 1 is bought.
    dv::Ref<TutorialSystem> BuyTutorial;

    void SelectStoreButton();
    void BuyCharacter();
    void SelectHomeButton();
    void SelectAdventureButton();
    void SelectCharacterButton();
    void SelectStageButton();
    // A character has just become the player's: the tour's dragon (character 1) starts the chain
    // that follows buying it, when a tour is running.
    static void CharacterBought(int characterId);
    // Ends the tour: the home screen loads.
    void TutorialEnd();

    // "done" once the tour has ended (or when none is running), else the name of the step showing
    // ("none" between steps). For the bot's record of how far a player got.
    static std::string TourProgress();

    // Also what a second manager does in the tour's next scene before it goes: it hands its scene's
    // steps to the surviving one, whose own steps went with the scene they were placed in.
    void Awake() override;

  private:
    static void Begin(const dv::Ref<TutorialSystem>& step);

    bool tourEnded_ = false;
};
