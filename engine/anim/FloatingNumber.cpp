/*
 * Makes a label pop, rise, drift and fade from a world position, then hands the object back or
 * destroys it. Launch stores the full colours and the template scale, and Update derives every
 * frame from those and the age, so nothing builds up from frame to frame. Finishing and disabling
 * both restore colours and scale, which leaves the object ready for another Launch.
 */
#include "engine/anim/FloatingNumber.hpp"

#include "engine/core/EffectRandom.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Text.hpp"

namespace dv {
namespace {

enum Kind : int { kTextMesh, kTextMeshOutline, kSprite, kText, kTextOutline };

}  // namespace

void FloatingNumber::Launch(Vec3 worldPosition, std::string text, std::optional<Color> colour, float scale,
                            std::function<void(GameObject&)> onFinished) {
    if (flying_) applyAlpha(1);  // relaunched mid-flight: start from the label's own colours
    // Taken once per object, as the scale at a relaunch may already be the popped one.
    if (!templateScale_) templateScale_ = transform().localScale();
    // The label is set before the colours are captured, so a colour passed in, or a newly added
    // text mesh, becomes part of what fades.
    setLabel(text, colour);
    captureColours();
    onFinished_ = std::move(onFinished);
    start_ = worldPosition;
    driftX_ = EffectRandom::Range(-style.drift, style.drift);
    scale_ = scale > 0 ? scale : 1;
    age_ = 0;
    flying_ = true;
    transform().setPosition(worldPosition);
    Vec3 s = *templateScale_ * (scale_ * style.popScale);
    transform().setLocalScale(s);
    applyAlpha(1);
}

float FloatingNumber::progress() const {
    if (!flying_) return age_ > 0 ? 1.0f : 0.0f;
    // A lifetime of 0 or less counts as done, so the next Update finishes the flight.
    return style.lifetime > 0 ? math::Clamp01(age_ / style.lifetime) : 1.0f;
}

void FloatingNumber::setLabel(const std::string& text, std::optional<Color> colour) {
    GameObject& go = gameObject();
    if (auto* mesh = go.GetComponentInChildren<TextMesh>(true)) {
        mesh->text = text;
        if (colour) mesh->color = *colour;
        return;
    }
    if (auto* label = go.GetComponentInChildren<Text>(true)) {
        label->setText(text);
        if (colour) label->setColor(*colour);
        return;
    }
    auto* mesh = go.AddComponent<TextMesh>();
    mesh->outline = true;
    mesh->text = text;
    if (colour) mesh->color = *colour;
}

void FloatingNumber::captureColours() {
    faded_.clear();
    GameObject& go = gameObject();
    for (TextMesh* m : go.GetComponentsInChildren<TextMesh>(true)) {
        faded_.push_back({m, kTextMesh, m->color});
        faded_.push_back({m, kTextMeshOutline, m->outlineColor});
    }
    for (SpriteRenderer* r : go.GetComponentsInChildren<SpriteRenderer>(true))
        faded_.push_back({r, kSprite, r->color});
    for (Text* t : go.GetComponentsInChildren<Text>(true)) {
        faded_.push_back({t, kText, t->color()});
        faded_.push_back({t, kTextOutline, t->outlineColor});
    }
}

void FloatingNumber::applyAlpha(float alpha) {
    for (Faded& f : faded_) {
        Component* c = f.target.get();
        if (!c) continue;
        // Scales the captured alpha instead of replacing it: an outline at 0.5 is drawn at 0.25
        // when alpha is 0.5.
        Color colour = f.base.withAlpha(f.base.a * alpha);
        switch (f.kind) {
            case kTextMesh:
                static_cast<TextMesh*>(c)->color = colour;
                break;
            case kTextMeshOutline:
                static_cast<TextMesh*>(c)->outlineColor = colour;
                break;
            case kSprite:
                static_cast<SpriteRenderer*>(c)->color = colour;
                break;
            case kText:
                static_cast<Text*>(c)->setColor(colour);
                break;
            case kTextOutline:
                static_cast<Text*>(c)->outlineColor = colour;
                break;
        }
    }
}

void FloatingNumber::Update() {
    if (!flying_) return;
    age_ += Time::deltaTime();
    float p = progress();
    if (p >= 1) {
        finish();
        return;
    }
    float rise = Evaluate(Ease::OutCubic, p);
    transform().setPosition({start_.x + driftX_ * p, start_.y + style.rise * rise, start_.z});
    // The pop runs on seconds, apart from the lifetime. With popScale 1.5 and scale_ 2, the size
    // goes from 3 to 2 times the template.
    float pop = style.popSeconds > 0 ? Evaluate(Ease::OutQuad, math::Clamp01(age_ / style.popSeconds)) : 1;
    transform().setLocalScale(*templateScale_ * (scale_ * math::Lerp(style.popScale, 1, pop)));
    // With fadeFrom 0.6, p = 0.8 gives 0.5 and an opacity of 0.75. From 1 up there is no fade,
    // which also avoids dividing by 0.
    float fade = style.fadeFrom < 1 ? math::Clamp01((p - style.fadeFrom) / (1 - style.fadeFrom)) : 0;
    applyAlpha(1 - Evaluate(Ease::InQuad, fade));
}

void FloatingNumber::finish() {
    // Cleared before the callback, so OnDisable does nothing if the callback disables the object.
    flying_ = false;
    applyAlpha(1);
    if (templateScale_) transform().setLocalScale(*templateScale_);
    if (onFinished_) {
        // Moved out first because the callback may launch this object again and store a new one.
        auto giveBack = std::move(onFinished_);
        onFinished_ = nullptr;
        giveBack(gameObject());
    } else {
        Destroy(&gameObject());
    }
}

void FloatingNumber::OnDisable() {
    // Taken back early (a pool cleared on a scene change): no callback, the label as it was.
    if (!flying_) return;
    flying_ = false;
    applyAlpha(1);
    if (templateScale_) transform().setLocalScale(*templateScale_);
    onFinished_ = nullptr;
}

}  // namespace dv
