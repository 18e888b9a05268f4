#pragma once

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"

namespace dv {
class Transform;
}

// The pressable button of the menus: it shrinks a little under the finger and springs back on release,
// on real time so it answers while the game is paused. The click itself is the platform button's.
class ButtonBase : public dv::Button {
  public:
    // Scale the first child instead of the button itself (a button whose own rect must not move).
    bool isOtherTarget = false;
    dv::Ref<dv::Transform> target;

    void Awake() override;
    void OnPointerDown(const dv::PointerEventData& data) override;
    void OnPointerUp(const dv::PointerEventData& data) override;
};
