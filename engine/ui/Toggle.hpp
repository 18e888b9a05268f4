#pragma once

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace dv {

// An on/off switch: a click flips it; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    unsigned pointerEvents() const override { return kPointerDownBit | kPointerUpBit | kPointerClickBit; }
    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;

  private:
    void showGraphic();
    bool isOn_ = true;
};

}  // namespace dv
