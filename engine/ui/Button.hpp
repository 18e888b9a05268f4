#pragma once

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace dv {

// Clicks when pressed and released on it, while interactable.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    unsigned pointerEvents() const override { return kPointerDownBit | kPointerUpBit | kPointerClickBit; }
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace dv
