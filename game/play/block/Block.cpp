#include "game/play/block/Block.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/block/CtrBlock.hpp"

#include <algorithm>

namespace {

// The appear animation: the block drops this far onto its row while it fades in.
constexpr float kAppearDrop = 0.3f;
constexpr float kAppearSeconds = 0.2f;
// The number's rest scale; a hit punches it to 1.25 times that and back.
constexpr float kLabelScale = 1.0f;
constexpr float kLabelPunch = 1.25f;
constexpr float kLabelPunchSeconds = 0.05f;
// The picture squeezes to this scale and springs back, each way in kPictureSeconds.
constexpr float kPictureSqueeze = 0.95f;
constexpr float kPictureSeconds = 0.1f;
constexpr float kFlashAlpha = 0.55f;
constexpr float kFlashSeconds = 0.15f;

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
                              Utility::PositiveMod(index, static_cast<int>(SpecialEffects.size())))]
        .get();
}

void Block::Reset() {
    hitAge_ = -1;
    hitThisFrame_ = false;
    if (textHealht) textHealht->transform().setLocalScale(dv::Vec3::One() * kLabelScale);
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
    dv::ParticleSystem* special = SpecialEffect(BossStage::CycleOf(GameData::SelectStageNo));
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
    // A hit restarts the look: the number punches up and back, the picture squeezes and springs
    // back, the flash fades. Balls hit blocks hundreds of times a step in a big volley, so the look
    // runs on one clock per block (see Update) instead of starting tweens on every hit. Update
    // shows it before the frame is drawn; until then a later hit would start it from the very same
    // place, so only the frame's first hit does anything.
    if (hitThisFrame_) return;
    hitThisFrame_ = true;
    pictureFrom_ = mySprite ? mySprite->transform().localScale().x : 1.0f;
    hitAge_ = 0;
    if (fxHit) {
        fxHit->Stop();
        fxHit->Play();
    }
}

void Block::Update() {
    BlockBase::Update();
    hitThisFrame_ = false;
    if (hitAge_ < 0) return;
    hitAge_ += dv::Time::deltaTime();
    if (!ShowHit()) hitAge_ = -1;
}

bool Block::ShowHit() {
    const float t = hitAge_;
    auto along = [](float from, float to, dv::Ease ease, float start, float seconds, float at) {
        return from + (to - from) * dv::Evaluate(ease, (at - start) / seconds);
    };
    if (textHealht) {
        const float punched = kLabelScale * kLabelPunch;
        const float scale =
            t < kLabelPunchSeconds
                ? along(kLabelScale, punched, dv::Ease::OutCubic, 0, kLabelPunchSeconds, t)
                : along(punched, kLabelScale, dv::Ease::OutCubic, kLabelPunchSeconds, kLabelPunchSeconds, t);
        textHealht->transform().setLocalScale(dv::Vec3::One() * scale);
    }
    if (mySprite) {
        const float scale =
            t < kPictureSeconds
                ? along(pictureFrom_, kPictureSqueeze, dv::Ease::OutCubic, 0, kPictureSeconds, t)
                : along(kPictureSqueeze, 1, dv::Ease::OutCirc, kPictureSeconds, kPictureSeconds, t);
        mySprite->transform().setLocalScale(dv::Vec3::One() * scale);
    }
    if (flash) SetAlpha(flash.get(), along(kFlashAlpha, 0, dv::Ease::OutCubic, 0, kFlashSeconds, t));
    return t < std::max({2 * kLabelPunchSeconds, 2 * kPictureSeconds, kFlashSeconds});
}
