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
    // Ordinary, critical and magic damage: the labels of the first three children.
    dv::Ref<dv::Text> textDamage;
    dv::Ref<dv::Text> textDamageCri;
    dv::Ref<dv::Text> textDamageMagic;
    // Taken from its own object.
    dv::Ref<dv::CanvasGroup> canvasGroup;

    void Damage(int damage, bool isCritical, int num);
    void OffTextEffect();

    void Awake() override;
};
