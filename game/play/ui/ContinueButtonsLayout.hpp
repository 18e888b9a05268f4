#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

#include <vector>

namespace dv {
class GameObject;
class RectTransform;
}  // namespace dv

// Lays the game-over popup out for the buttons it shows. Without the continue button (spent, or no
// offers left today) the panel closes up round the rest: the home button takes the continue's place,
// the panel loses the continue's height at its bottom, and the button under the panel moves up with
// it, so no hole is left where the continue was. On the popup's root; it arranges itself each time
// the popup opens, after the turn loop has chosen whether the continue shows.
class ContinueButtonsLayout : public dv::Component {
  public:
    // Authored: the panel, its continue and home buttons, and the button below the panel.
    dv::Ref<dv::RectTransform> panel;
    dv::Ref<dv::GameObject> continueButton;
    dv::Ref<dv::RectTransform> homeButton;
    dv::Ref<dv::RectTransform> belowPanel;
    // The height the continue button and its hint take from the panel; when not set, the distance
    // from the continue button down to the home button.
    float continueHeight = 0;

    void Arrange();

    void Awake() override;
    void OnEnable() override;

  private:
    struct Place {
        dv::Ref<dv::RectTransform> rect;
        dv::Vec2 position;
    };
    // Where everything stands with the continue shown, taken when created.
    std::vector<Place> panelChildren_;
    dv::Vec2 panelPosition_{};
    dv::Vec2 panelSize_{};
    dv::Vec2 homePosition_{};
    dv::Vec2 continuePosition_{};
    dv::Vec2 belowPosition_{};
    bool taken_ = false;
};
