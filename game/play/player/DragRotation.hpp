#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace dv {
class Transform;
}

// The aim area: turns the aim pivot toward the finger and fires the volley on release.
//
// It sits on an invisible raycast target spread under everything else of the HUD, and the event system
// hands it the presses, drags and releases like any other widget. Whatever covers the field and takes
// pointer hits (a card, a popup and its dimmed backdrop, a HUD button) takes the press first, so a press
// on a card never fires a volley behind it.
class DragRotation : public dv::Component, public dv::PointerHandler {
  public:
    // The aim's limit either side of straight up, in degrees.
    static constexpr float kMaxAngle = 83;

    // From an accepted press until the release.
    bool isInteractable = false;
    // The aim pivot; the guide line turns with it.
    dv::Ref<dv::Transform> playerCenter;

    unsigned pointerEvents() const override;
    // The pivot follows the finger from the press, not after the drag threshold.
    bool dragsWithoutThreshold() const override { return true; }
    void OnPointerDown(const dv::PointerEventData& eventData) override;
    void OnDrag(const dv::PointerEventData& eventData) override;
    void OnPointerUp(const dv::PointerEventData& eventData) override;

    // The pivot's angle for a finger at `world`: 0 straight up, positive to the left, within the
    // limits; a finger on or below the pivot aims at the right-hand limit.
    static float AimAngle(dv::Vec2 pivot, dv::Vec2 world);

  private:
    void Aim(dv::Vec2 screen);
    // The run is locked, the game is paused, or the launcher is away (the rocket is being aimed).
    bool IsLocked() const;
};
