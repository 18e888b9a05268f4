#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"

#include <functional>

namespace dv {

// Base of the controls the player presses (button, toggle, slider, input field): the interactable
// switch, the pressed state and the colour tint of the target graphic. Subclasses that override
// Awake, OnDisable or LateUpdate call the base version too.
class Selectable : public Component, public PointerHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    // Tinted by state; the Graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1);
    Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.5f);
    // Called when the press starts (true) and ends (false); the game's buttons scale to 0.95 with it.
    std::function<void(bool pressed)> onPressChanged;

    // The own switch, the component's state and every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    unsigned pointerEvents() const override { return kPointerDownBit | kPointerUpBit; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // The event system selects what was pressed last and deselects it when something else is pressed.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Keys and typed text while selected, in the order they came.
    virtual void OnKeyboardEvent(const Input::Event&) {}

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

  protected:
    // Runs onPressChanged; override for a press look of your own (call the base to keep the hook).
    virtual void OnPressChanged(bool pressed);
    void ApplyTint();

  private:
    bool pressed_ = false;
};

}  // namespace dv
