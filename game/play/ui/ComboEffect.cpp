#include "game/play/ui/ComboEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/TiltCamera.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr float kSettleSeconds = 0.15f;
constexpr float kFadeSeconds = 1.0f;
// The badge holds while it settles, then fades; the glow fades from the start.
constexpr float kBadgeFadeDelay = 0.15f;
// The glow is the badge's own sprite, a little larger and just behind it (the renderer has no additive
// blend to lay it over), so its rim reads as a halo that fades first.
constexpr float kGlowScale = 1.18f;

// Higher combos break with heavier sounds; the tenth also rings the lucky bonus.
void PlayComboSound(int combo) {
    if (combo >= 10) {
        if (CtrUI* ui = CtrUI::instance()) ui->LuckyBonus();
        UiKit::PlayEffect(SoundList::sound_play_sfx_block6_dsstory());
    } else if (combo <= 1) {
        UiKit::PlayEffect(SoundList::sound_play_sfx_block1_destory());
        UiKit::PlayEffect(SoundList::sound_play_sfx_block6_dsstory());
    } else if (combo <= 3) {
        UiKit::PlayEffect(SoundList::sound_play_sfx_block2_destory());
    } else if (combo <= 5) {
        UiKit::PlayEffect(SoundList::sound_play_sfx_block3_destory());
    } else if (combo <= 7) {
        UiKit::PlayEffect(SoundList::sound_play_sfx_block4_destory());
    } else {
        UiKit::PlayEffect(SoundList::sound_play_sfx_block5_destory());
    }
}

}  // namespace

void ComboEffect::SetCombo() {
    CtrGame* game = CtrGame::instance();
    if (!game) return;
    const int combo = std::clamp(game->comboCount, 1, kMaxCombo);

    CtrUI* ui = CtrUI::instance();
    const dv::Sprite* badge = nullptr;
    if (ui && static_cast<int>(ui->spriteCombo.size()) >= combo) badge = ui->spriteCombo[combo - 1];
    if (imageCombo) imageCombo->sprite = badge;
    if (imageCombo_overay) imageCombo_overay->sprite = badge;

    PlayComboSound(combo);

    dv::Transform& self = transform();
    dv::DOKill(self);
    const float start = static_cast<float>(combo) + 0.5f;
    self.setLocalScale({start, start, start});

    if (TiltCamera* camera = game->tiltCamera.get()) {
        camera->shakePower = static_cast<float>(combo) * kShakePerCombo;
        // Run by the camera, so the shake ends even when the badge is given back early.
        camera->StartSequence(camera->ShakingCo());
    }

    dv::DOScale(self, 1.0f, kSettleSeconds).SetEase(dv::Ease::OutBounce);
    game->turnScore += combo * kPointsPerCombo;

    if (imageCombo_overay) {
        dv::SpriteRenderer& glow = *imageCombo_overay;
        dv::DOKill(glow);
        glow.color.a = 1;
        dv::DOFade(glow, 0, kFadeSeconds).SetEase(dv::Ease::Linear);
    }
    if (imageCombo) {
        dv::SpriteRenderer& image = *imageCombo;
        dv::DOKill(image);
        image.color.a = 1;
        dv::Ref<dv::GameObject> copy(&gameObject());
        dv::DOFade(image, 0, kFadeSeconds)
            .SetEase(dv::Ease::Linear)
            .SetDelay(kBadgeFadeDelay)
            .OnComplete([copy] {
                if (copy) PoolManager::Despawn(copy.get());
            });
    }
}

dv::PrefabRef ComboEffect::MakeTemplate() {
    return dv::Prefab::Make("ComboEffect", [](dv::GameObject& root) {
        auto* effect = root.AddComponent<ComboEffect>();
        auto* image = root.AddComponent<dv::SpriteRenderer>();
        image->sortingOrder = kSortingOrder;
        effect->imageCombo = image;

        dv::GameObject* glowObject = dv::GameObject::Create("Overay", &root.transform());
        glowObject->transform().setLocalScale({kGlowScale, kGlowScale, 1});
        auto* glow = glowObject->AddComponent<dv::SpriteRenderer>();
        glow->sortingOrder = kSortingOrder - 1;
        effect->imageCombo_overay = glow;
    });
}
