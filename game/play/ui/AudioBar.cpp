/*
 * Ties a slider to one of two stored volumes, music or effects, chosen by sliderType. Awake loads
 * the stored value into the slider; after that a press or a drag goes through ApplySlider, which
 * stores the value, tells the sound manager and refreshes the icons. Releasing the pointer only
 * plays a click.
 */
#include "game/play/ui/AudioBar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/SoundManager.hpp"
#include "game/play/ui/PopupPause.hpp"

float AudioBar::Value() const {
    return sliderType == SliderType::Music ? Data::VolumeMusic.get() : Data::VolumeEffect.get();
}

void AudioBar::setValue(float value) {
    if (sliderType == SliderType::Music) {
        Data::VolumeMusic = value;
    } else {
        Data::VolumeEffect = value;
    }
}

void AudioBar::SetIocn() {
    // A missing slider counts as muted, just like a value of 0.
    if (slider && slider->value() > 0) {
        if (_PopupPause) _PopupPause->SetMusicOnOff(true);
        if (iconMude) iconMude->gameObject().SetActive(false);
        if (audioIcon) audioIcon->setColor(colorOn);
    } else {
        if (_PopupPause) _PopupPause->SetMusicOnOff(false);
        if (audioIcon) audioIcon->setColor(colorMute);
        if (iconMude) iconMude->gameObject().SetActive(true);
    }
}

void AudioBar::Awake() {
    slider = GetComponent<dv::Slider>();
    // Set without notifying, so that loading the stored volume is not reported as a change by the
    // user.
    if (slider) slider->SetValueWithoutNotify(Value());
    SetIocn();
}

unsigned AudioBar::pointerEvents() const {
    return dv::kPointerDownBit | dv::kPointerUpBit | dv::kDragBits;
}

void AudioBar::OnPointerDown(const dv::PointerEventData&) {
    // A tap moves the knob as well as a drag does; the volume must follow it.
    ApplySlider();
}

void AudioBar::OnDrag(const dv::PointerEventData&) {
    ApplySlider();
}

void AudioBar::OnPointerUp(const dv::PointerEventData&) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(SoundList::sound_common_btn_in);
}

void AudioBar::ApplySlider() {
    if (!slider) return;
    // Keeps the stored volume between 0 and 1, whatever the slider's own range: 1.2 becomes 1.
    const float value = dv::math::Clamp01(slider->value());
    slider->SetValueWithoutNotify(value);
    setValue(value);
    // The volume calls carry no level, so the new value is stored before they are made.
    if (SoundManager* sound = SoundManager::Instance()) {
        if (sliderType == SliderType::Music) {
            sound->SetBgmVolume();
        } else {
            sound->SetEffectVolume();
        }
    }
    SetIocn();
}
