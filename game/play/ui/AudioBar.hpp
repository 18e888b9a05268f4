#pragma once

#include "game/play/ui/SliderType.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace dv {
class Image;
class Slider;
}  // namespace dv

class PopupPause;

// A volume slider of the pause popup, for sound effects or music. It sits on the slider's own object,
// after the Slider, so that by the time it hears a touch the slider has already taken the new value.
class AudioBar : public dv::Component, public dv::PointerHandler {
  public:
    SliderType sliderType = SliderType::Effect;
    // Value 0..1; taken from its own object.
    dv::Ref<dv::Slider> slider;
    // The icon's colour at volume 0 and above 0.
    dv::Color colorMute;
    dv::Color colorOn;
    dv::Ref<dv::Image> audioIcon;
    dv::Ref<dv::Image> iconMude;
    // Set on the music slider only: muting the music greys out the music choice.
    dv::Ref<PopupPause> _PopupPause;

    // The stored volume of its type.
    float Value() const;
    void setValue(float value);

    void SetIocn();

    void Awake() override;
    unsigned pointerEvents() const override;
    void OnPointerDown(const dv::PointerEventData& eventData) override;
    void OnDrag(const dv::PointerEventData& eventData) override;
    void OnPointerUp(const dv::PointerEventData& eventData) override;

  private:
    // The slider's value, clamped, becomes the stored volume and is heard at once.
    void ApplySlider();
};
