#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class GameObject;
}

// One guided step: a panel with an optional highlight, shown until the player dismisses it, then
// handed over to the next step of its chain.
class TutorialSystem : public dv::Component {
  public:
    // Dismissed; never cleared, so a step shown again hands over on the next frame.
    bool TutorialEnd = false;
    dv::Ref<TutorialSystem> NextTutorial;
    dv::Ref<dv::GameObject> TutorialPanel;
    dv::Ref<dv::GameObject> TutorialHilight;
    // Shows itself as soon as its object is created.
    bool TutorialAutoActive = false;
    bool TutorialIsActive = false;

    void ActiveTuto();
    void EndTutorial();
    dv::Sequence WaitTutorial();

    void Awake() override;
};
