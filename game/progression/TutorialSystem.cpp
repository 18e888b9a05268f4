#include "game/progression/TutorialSystem.hpp"

void TutorialSystem::ActiveTuto() {}

void TutorialSystem::EndTutorial() {}

dv::Sequence TutorialSystem::WaitTutorial() {
    co_return;
}

void TutorialSystem::Awake() {}
