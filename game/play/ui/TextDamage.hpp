#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class CanvasGroup;
class Text;
}  // namespace dv

// A spare floating damage label for authored bindings.
class TextDamage : public dv::Component {
  public:
    // Local units the label rises while it pops in.
    static constexpr float kRise = 55;

    // Ordinary, critical and magic damage: the labels of the first three children.
    dv::Ref<dv::Text> textDamage;
    dv::Ref<dv::Text> textDamageCri;
    dv::Ref<dv::Text> textDamageMagic;
    // Taken from its own object.
    dv::Ref<dv::CanvasGroup> canvasGroup;

    // Pops the number in, lifts it and fades it out. A critical hit shows `damage` larger and slower;
    // otherwise a non-zero `num` is shown as magic damage, and zero as the ordinary label.
    void Damage(int damage, bool isCritical, int num);
    // Back to hidden: labels off, group at scale 0 and full opacity.
    void OffTextEffect();

    void Awake() override;
};
