#include "game/scenes/TourWiring.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"

void DismissOnUse(dv::Button& control, TutorialSystem* step, void (TutorialManage::*operation)()) {
    const dv::Ref<TutorialSystem> shown(step);
    control.onClick.AddListener([shown, operation] {
        if (TutorialManage* tour = TutorialManage::Instance(); tour && operation) (tour->*operation)();
        if (shown) shown->EndTutorial();
    });
}
