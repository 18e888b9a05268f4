/*
 * Shows a step and passes control along its chain. ActiveTuto starts WaitTutorial, EndTutorial
 * only sets flags, and the waiting sequence then starts the next step and hides this one.
 */
#include "game/progression/TutorialSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"

void TutorialSystem::Awake() {
    if (TutorialAutoActive) ActiveTuto();
}

void TutorialSystem::ActiveTuto() {
    if (TutorialIsActive) return;
    TutorialIsActive = true;
    if (TutorialHilight) TutorialHilight->SetActive(true);
    if (TutorialPanel) TutorialPanel->SetActive(true);
    // A step whose own object is inactive shows its panel but never hands over.
    if (gameObject().activeInHierarchy()) StartSequence(WaitTutorial());
}

void TutorialSystem::EndTutorial() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(SoundList::sound_common_sfx_swipe);
    TutorialIsActive = false;
    TutorialEnd = true;
}

dv::Sequence TutorialSystem::WaitTutorial() {
    co_await dv::WaitUntil([this] { return TutorialEnd; });
    if (NextTutorial) {
        // The next object must be active first, since ActiveTuto starts the waiting sequence only
        // on an active object.
        NextTutorial->gameObject().SetActive(true);
        NextTutorial->ActiveTuto();
    }
    if (TutorialHilight) TutorialHilight->SetActive(false);
    gameObject().SetActive(false);
}
