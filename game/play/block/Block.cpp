#include "game/play/block/Block.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/block/CtrBlock.hpp"

namespace {

// The appear animation: the block drops this far onto its row while it fades in.
constexpr float kAppearDrop = 0.3f;
constexpr float kAppearSeconds = 0.2f;
// The number's rest scale; a hit punches it to 1.25 times that and back.
constexpr float kLabelScale = 1.0f;
constexpr float kLabelPunch = 1.25f;
constexpr float kFlashAlpha = 0.55f;
constexpr float kFlashSeconds = 0.15f;

int PositiveMod(int value, int count) {
    const int r = value % count;
    return r < 0 ? r + count : r;
}

void SetAlpha(dv::SpriteRenderer* renderer, float alpha) {
    if (renderer) renderer->color.a = alpha;
}

void ShowEffect(dv::ParticleSystem* effect, bool show) {
    if (!effect) return;
    effect->gameObject().SetActive(show);
    if (show) {
        effect->Stop();
        effect->Play();
    }
}

}  // namespace

void Block::OnEnable() {
    Reset();
}

dv::ParticleSystem* Block::SpecialEffect(int index) const {
    if (SpecialEffects.empty()) return nullptr;
    return SpecialEffects[static_cast<std::size_t>(
                              PositiveMod(index, static_cast<int>(SpecialEffects.size())))]
        .get();
}

void Block::Reset() {
    if (shadow) dv::DOKill(*shadow);
    if (mySprite) {
        dv::DOKill(*mySprite);
        dv::DOKill(mySprite->transform());
        mySprite->transform().setLocalScale(dv::Vec3::One());
    }
    if (body) {
        dv::DOKill(*body);
        dv::Vec3 at = body->localPosition();
        body->setLocalPosition({at.x, kAppearDrop, at.z});
    }
    SetAlpha(shadow.get(), 0);
    SetAlpha(mySprite.get(), 0);
    if (flash) {
        dv::DOKill(*flash);
        SetAlpha(flash.get(), 0);
    }
    ShowEffect(SpecialEffect(GameData::SelectStageNo), false);
}

void Block::SetData(int health, bool isSpecial) {
    // A band of six stages shares one special look.
    dv::ParticleSystem* special = SpecialEffect(GameData::SelectStageNo / 6);
    ShowEffect(special, isSpecial);
    if (isSpecial) health *= 2;

    if (mySprite) {
        if (const CtrBlock* field = CtrBlock::instance()) {
            if (const dv::Sprite* look = field->GetBlockSprite()) mySprite->sprite = look;
        }
        dv::DOFade(*mySprite, 1, kAppearSeconds).SetEase(dv::Ease::OutCubic);
    }
    if (shadow) dv::DOFade(*shadow, 1, kAppearSeconds).SetEase(dv::Ease::OutCubic);
    if (body) dv::DOLocalMoveY(*body, 0, kAppearSeconds).SetEase(dv::Ease::OutCubic);
    BlockBase::SetData(health, isSpecial);
}

void Block::InDamage(const dv::Collision2D& collision) {
    BlockBase::InDamage(collision);
    if (mySprite) {
        if (const CtrBlock* field = CtrBlock::instance()) {
            if (const dv::Sprite* look = field->GetBlockSprite()) mySprite->sprite = look;
        }
    }
}

void Block::HitFx() {
    if (textHealht) {
        dv::Transform& label = textHealht->transform();
        dv::DOKill(label);
        label.setLocalScale(dv::Vec3::One() * kLabelScale);
        // A tween completes only while its target lives, so the plain pointer is safe here; it also
        // fits the callback's own storage (a hit is the commonest event of a volley).
        dv::Transform* labelAt = &label;
        dv::DOScale(label, kLabelScale * kLabelPunch, 0.05f)
            .SetEase(dv::Ease::OutCubic)
            .OnComplete([labelAt] { dv::DOScale(*labelAt, kLabelScale, 0.05f).SetEase(dv::Ease::OutCubic); });
    }
    if (fxHit) {
        fxHit->Stop();
        fxHit->Play();
    }
    if (mySprite) {
        dv::Transform& picture = mySprite->transform();
        dv::DOKill(picture);
        dv::Transform* pictureAt = &picture;
        dv::DOScale(picture, 0.95f, 0.1f).SetEase(dv::Ease::OutCubic).OnComplete([pictureAt] {
            dv::DOScale(*pictureAt, 1.0f, 0.1f).SetEase(dv::Ease::OutCirc);
        });
    }
    if (flash) {
        dv::DOKill(*flash);
        SetAlpha(flash.get(), kFlashAlpha);
        dv::DOFade(*flash, 0, kFlashSeconds).SetEase(dv::Ease::OutCubic);
    }
}
