/*
 * Shows one damage number that pops in, rises and fades, then switches itself off ready for the
 * next hit. Damage first runs OffTextEffect, so a hit that lands mid-animation restarts from a
 * known state, and the fade's completion runs it again at the end. Awake has to bind the labels
 * before either can show anything.
 */
#include "game/play/ui/TextDamage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace {

constexpr float kCriticalPopSeconds = 0.3f;
constexpr float kPopSeconds = 0.2f;
constexpr float kFadeDelaySeconds = 0.5f;
constexpr float kFadeSeconds = 0.15f;
constexpr float kRiseSeconds = 0.15f;

void Show(const dv::Ref<dv::Text>& label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}

dv::Text* LabelOfChild(const dv::Transform& parent, int index) {
    dv::Transform* child = parent.GetChild(index);
    return child ? child->gameObject().GetComponent<dv::Text>() : nullptr;
}

}  // namespace

// Labels are found by child order: 0 normal, 1 critical, 2 magic. Reordering the children swaps
// the styles.
void TextDamage::Awake() {
    canvasGroup = GetComponent<dv::CanvasGroup>();
    textDamage = LabelOfChild(transform(), 0);
    textDamageCri = LabelOfChild(transform(), 1);
    textDamageMagic = LabelOfChild(transform(), 2);
}

void TextDamage::OffTextEffect() {
    Show(textDamage, false);
    Show(textDamageCri, false);
    Show(textDamageMagic, false);
    gameObject().SetActive(false);
    dv::DOKill(transform());
    if (canvasGroup) {
        dv::Transform& group = canvasGroup->transform();
        dv::DOKill(group);
        dv::DOKill(*canvasGroup);
        // Scale 0 and alpha 1 are where the next pop and fade start from.
        group.setLocalScale({0, 0, 0});
        canvasGroup->setAlpha(1);
    }
}

void TextDamage::Damage(int damage, bool isCritical, int num) {
    OffTextEffect();
    gameObject().SetActive(true);

    float popSeconds = kPopSeconds;
    const std::string text = std::to_string(damage);
    // Critical wins over num: Damage(120, true, 3) shows "120" on the critical label with the 0.3
    // s pop.
    if (isCritical) {
        if (textDamageCri) textDamageCri->setText(text);
        Show(textDamageCri, true);
        popSeconds = kCriticalPopSeconds;
    } else if (num != 0) {
        if (textDamageMagic) textDamageMagic->setText(text);
        Show(textDamageMagic, true);
        Show(textDamage, false);
    } else {
        if (textDamage) textDamage->setText(text);
        Show(textDamage, true);
        Show(textDamageMagic, false);
    }

    if (canvasGroup) {
        dv::DOScale(canvasGroup->transform(), 1.0f, popSeconds).SetEase(dv::Ease::OutBack);
        dv::Ref<TextDamage> self(this);
        // The delay counts from the hit, so the fade begins at 0.5 s and the number is off at
        // about 0.65 s.
        dv::DOFade(*canvasGroup, 0, kFadeSeconds)
            .SetEase(dv::Ease::Linear)
            .SetDelay(kFadeDelaySeconds)
            .OnComplete([self] {
                if (self) self->OffTextEffect();
            });
    }
    // Relative, so the rise starts wherever the object stands; OffTextEffect does not restore the
    // position.
    dv::DOLocalMove(transform(), {0, kRise, 0}, kRiseSeconds).SetEase(dv::Ease::OutCubic).SetRelative();
}
