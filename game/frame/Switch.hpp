#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/PointerHandler.hpp"

#include <array>

namespace dv {
class Image;
class Transform;
}  // namespace dv

class FlagPref;

// An on/off switch of the settings screens bound to one stored flag that is set while the switch is
// off: the vibration's HapticOff unless told otherwise. It only stores the preference; whatever the
// flag governs reads it.
class Switch : public dv::Component, public dv::PointerHandler {
  public:
    dv::Ref<dv::Image> icon;
    // 0 while vibration is off, 1 while it is on.
    std::array<const dv::Sprite*, 2> spriteIcon{};
    dv::Ref<dv::Transform> stwitchButton;
    dv::Ref<dv::Image> imageHandle;
    dv::Ref<dv::Image> imageBg;
    // Set while the switch is off. Points at one of GameData's properties, which live as long as
    // the program.
    const FlagPref* offFlag = nullptr;

    // Knob's local x at either end.
    static constexpr float kKnobTravel = 42.3f;

    // Shows the stored state; the animation runs on real time so it moves in a paused game.
    void SetSwitch();

    void Start() override;
    unsigned pointerEvents() const override { return dv::kPointerClickBit; }
    void OnPointerClick(const dv::PointerEventData& data) override;
};
