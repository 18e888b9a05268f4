#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace dv {
class Transform;
}

// The aim area: turns the aim pivot toward the finger and fires the volley on release.
class DragRotation : public dv::Component, public dv::PointerHandler {
  public:
    // From an accepted press until the release.
    bool isInteractable = false;
    // The aim pivot; the guide line turns with it.
    dv::Ref<dv::Transform> playerCenter;

    unsigned pointerEvents() const override;
    void OnPointerDown(const dv::PointerEventData& eventData) override;
    void OnDrag(const dv::PointerEventData& eventData) override;
    void OnPointerUp(const dv::PointerEventData& eventData) override;
};
