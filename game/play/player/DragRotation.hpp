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
// On a UI element (an invisible raycast target under the HUD's buttons) the event system hands it the
// presses, drags and releases. On a plain scene object it reads the pointer itself each frame and takes
// every press that does not land on something of the UI that answers the pointer (a button, a slider),
// so the finger can aim from anywhere on the field, labels and pictures of the HUD included.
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

    void Update() override;

    // The pivot's angle for a finger at `world`: 0 straight up, positive to the left, within the
    // limits; a finger on or below the pivot aims at the right-hand limit.
    static float AimAngle(dv::Vec2 pivot, dv::Vec2 world);

  private:
    void Aim(dv::Vec2 screen);
    static bool IsLocked();
    // The press lands on a UI control: a graphic under the pointer with a pointer handler on it or
    // above it.
    static bool PressBelongsToUi(dv::Vec2 screen);
    // Whether this component sits on a UI element, so the event system feeds it.
    bool OnUi() const;

    // The press this component read for itself (plain scene object only).
    bool pollingPress_ = false;
};
