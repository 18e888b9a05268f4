/*
 * Ties tour steps to the buttons they teach, by finding a button from its path and by ending a
 * step when its control is clicked.
 */
#include "game/scenes/TourWiring.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"

ButtonBase* TourButton(dv::Transform* root, std::string_view path) {
    dv::Transform* found = root ? root->Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<ButtonBase>() : nullptr;
}

void DismissOnUse(dv::Button& control, TutorialSystem* step, void (TutorialManage::*operation)()) {
    // The listener outlives this call, so it keeps a Ref and tests it at each click; without a
    // step the operation still runs.
    const dv::Ref<TutorialSystem> shown(step);
    control.onClick.AddListener([shown, operation] {
        if (TutorialManage* tour = TutorialManage::Instance(); tour && operation) (tour->*operation)();
        if (shown) shown->EndTutorial();
    });
}
