#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Object.hpp"

#include <vector>

namespace dv {

class GameObject;
class Selectable;

// Hands the frame's pointer events to the UI: down, up, click (down and up on the same element),
// begin drag / drag / end drag (past a small threshold). Each goes to the topmost raycast target under
// the pointer (later canvas sortingOrder, later sibling, deeper child win), skipping graphics whose
// canvas groups do not block raycasts, then up its parents to the nearest object with an enabled
// PointerHandler for that event. A drag goes to the nearest drag handler above the pressed element
// (a button inside a scroll view: the scroll view drags, and the button no longer clicks).
// Keys and typed text go to the selected control (the input field being edited).
// Installed with the canvas system; one per Engine.
class EventSystem : public EngineSystem {
  public:
    // Pixels the pointer must travel from the press before a drag starts.
    static constexpr float kDragThreshold = 10;

    static EventSystem& install(Engine& engine);
    // The running engine's, or null.
    static EventSystem* current();

    // Off: no pointer or key reaches the UI (a loading cover does this). A press in progress is released.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Is there a raycast target under the pointer now? (The aim must not start under a HUD button.)
    static bool IsPointerOverUI();
    static GameObject* currentSelected();
    // Deselects what was selected (its OnDeselect runs) and selects the object's Selectable, if any.
    static void SetSelected(GameObject* object);

    bool enabled() const { return enabled_; }
    bool pointerDown() const { return down_; }
    bool dragging() const { return dragging_; }
    // What the current press landed on.
    GameObject* pressedObject() const { return pressHit_.get(); }

    void onInput(const std::vector<Input::Event>& events) override;

  private:
    void pointerDown(Vec2 position);
    void pointerMove(Vec2 position);
    void pointerUp(Vec2 position);
    void cancelPress();
    void select(GameObject* object);
    PointerEventData eventData(Vec2 position) const;

    bool enabled_ = true;
    bool down_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_{}, lastPosition_{};
    Ref<GameObject> pressHit_;     // the raycast target pressed
    Ref<GameObject> downTarget_;   // got OnPointerDown
    Ref<GameObject> clickTarget_;  // will get OnPointerClick
    Ref<GameObject> dragTarget_;   // gets the drag
    Ref<GameObject> selected_;
};

}  // namespace dv
