/*
 * Dresses a banner's slots in a named skin and plays one animation at a time over the whole
 * banner. Each slot remembers the values its part had when added; applySkin works out the shown
 * ones from those, while the pose driver handles movement, scale and tint. PlayAnimation copies a
 * clip and poses its first frame, then LateUpdate moves the clock until the clip loops or holds
 * its end. Skins, slots and animations should be added before they are used, as adding them
 * changes nothing on screen.
 */
#include "engine/anim/BannerAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace dv {
namespace {

// Used for both the pose and the clip's duration; they must agree, or the clip ends before the
// fade does or stands still after it.
constexpr float kBannerSeconds = 1.4f;

// Swoops in from the left while growing and appearing, holds, then swells a little as it fades out.
AnimationPose BannerPose(float seconds) {
    float p = math::Clamp01(seconds / kBannerSeconds);
    AnimationPose pose;
    constexpr float kIn = 0.18f, kOut = 0.8f;
    // The entrance lasts 0.18 of 1.4 seconds, about 0.25. OutBack runs past 1 before settling, so
    // the banner slides slightly beyond its rest place and returns. Opacity is doubled to be full
    // halfway, at p = 0.09.
    if (p < kIn) {
        float k = Evaluate(Ease::OutBack, p / kIn);
        pose.offset.x = -4 * (1 - k);
        float s = math::Lerp(0.6f, 1, k);
        pose.scale = {s, s};
        pose.tint.a = math::Clamp01(p / kIn * 2);
    } else if (p > kOut) {
        // Rescales the last fifth to 0..1: p = 0.9 gives k = 0.5, where InQuad leaves the opacity
        // at 0.75. At k = 1 the banner is 1.15 times its size and invisible.
        float k = (p - kOut) / (1 - kOut);
        float s = 1 + 0.15f * Evaluate(Ease::OutCubic, k);
        pose.scale = {s, s};
        pose.tint.a = 1 - Evaluate(Ease::InQuad, k);
    }
    return pose;
}

AnimationClip DefaultBannerClip() {
    AnimationClip clip;
    clip.name = BannerAnimation::kDefaultAnimation;
    clip.duration = kBannerSeconds;
    clip.holdsLastPose = true;
    clip.evaluate = BannerPose;
    return clip;
}

}  // namespace

void BannerAnimation::AddSkin(BannerSkin skin) {
    auto it =
        std::find_if(skins_.begin(), skins_.end(), [&](const BannerSkin& s) { return s.name == skin.name; });
    if (it != skins_.end()) {
        *it = std::move(skin);
    } else {
        skins_.push_back(std::move(skin));
    }
}

void BannerAnimation::AddSlot(Component& part, BannerSlotRole role) {
    Slot slot{&part, Kind::Image, role, Color::White(), nullptr, {}};
    if (auto* image = componentCast<Image>(&part)) {
        slot.kind = Kind::Image;
        slot.setupColor = image->color();
        slot.setupSprite = image->sprite;
    } else if (auto* sprite = componentCast<SpriteRenderer>(&part)) {
        slot.kind = Kind::SpriteRenderer;
        slot.setupColor = sprite->color;
        slot.setupSprite = sprite->sprite;
    } else if (auto* text = componentCast<Text>(&part)) {
        slot.kind = Kind::Text;
        slot.setupColor = text->color();
        slot.setupText = text->text();
    } else if (auto* mesh = componentCast<TextMesh>(&part)) {
        slot.kind = Kind::TextMesh;
        slot.setupColor = mesh->color;
        slot.setupText = mesh->text;
    } else {
        Log::Warning("BannerAnimation: " + part.gameObject().name() +
                     " has no image, sprite or label to use as a slot; ignored");
        return;
    }
    // Adding a part again replaces its slot and takes its present look as the setup, including any
    // skin colour it wears by then.
    std::erase_if(slots_, [&](const Slot& s) { return s.part.get() == &part; });
    slots_.push_back(std::move(slot));
}

void BannerAnimation::ensureSetup() {
    // Slots whose part is gone are dropped first, so that a banner left with none falls back to
    // its own graphic.
    std::erase_if(slots_, [](const Slot& s) { return !s.part; });
    if (!slots_.empty()) return;
    GameObject& go = gameObject();
    if (auto* image = go.GetComponent<Image>()) {
        AddSlot(*image, BannerSlotRole::Body);
    } else if (auto* sprite = go.GetComponent<SpriteRenderer>()) {
        AddSlot(*sprite, BannerSlotRole::Body);
    }
}

const BannerSkin* BannerAnimation::findSkin(std::string_view name) const {
    for (const BannerSkin& s : skins_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool BannerAnimation::SetSkin(std::string_view name) {
    if (!findSkin(name)) {
        Log::Warning("BannerAnimation on " + gameObject().name() + ": no skin \"" + std::string(name) + "\"");
        return false;
    }
    skin_ = name;
    ensureSetup();
    applySkin();
    return true;
}

void BannerAnimation::applySkin() {
    const BannerSkin* skin = findSkin(skin_);
    BannerSkin plain;
    // With no skin chosen the plain one applies: white colours and no label, which gives back the
    // setup values.
    if (!skin) skin = &plain;
    for (Slot& slot : slots_) {
        Component* part = slot.part.get();
        if (!part) continue;
        // Starting from the setup colour keeps repeated calls from multiplying up: 0.5 under a 0.5
        // skin is 0.25 every time. Label slots match neither test and keep their own colour.
        Color colour = slot.setupColor;
        if (slot.role == BannerSlotRole::Body) colour = colour * skin->color;
        if (slot.role == BannerSlotRole::Accent) colour = colour * skin->accentColor;
        bool label = slot.role == BannerSlotRole::Label;
        const Sprite* sprite = label && skin->labelSprite ? skin->labelSprite : slot.setupSprite;
        const std::string& text = label && !skin->labelText.empty() ? skin->labelText : slot.setupText;
        switch (slot.kind) {
            case Kind::Image: {
                // The casts rely on AddSlot having set kind from a successful componentCast of the
                // same part.
                auto* image = static_cast<Image*>(part);
                image->setColor(colour);
                image->sprite = sprite;
                break;
            }
            case Kind::SpriteRenderer: {
                auto* renderer = static_cast<SpriteRenderer*>(part);
                renderer->color = colour;
                renderer->sprite = sprite;
                break;
            }
            case Kind::Text: {
                auto* label = static_cast<Text*>(part);
                label->setColor(colour);
                label->setText(text);
                break;
            }
            case Kind::TextMesh: {
                auto* mesh = static_cast<TextMesh*>(part);
                mesh->color = colour;
                mesh->text = text;
                break;
            }
        }
    }
}

void BannerAnimation::SetSlotsToSetupPose() {
    ensureSetup();
    ensureBound();
    // Otherwise LateUpdate would put the held last pose back on. A playing animation is not
    // stopped and poses the banner again at its next update.
    if (holding_) holding_ = false;
    pose_.Restore();
    applySkin();
}

void BannerAnimation::AddAnimation(AnimationClip clip) {
    if (clip.name.empty() || !clip.evaluate) {
        Log::Warning("BannerAnimation: an animation needs a name and an evaluate function; ignored");
        return;
    }
    std::erase_if(animations_, [&](const AnimationClip& c) { return c.name == clip.name; });
    animations_.push_back(std::move(clip));
}

const AnimationClip* BannerAnimation::findAnimation(std::string_view name) const {
    for (const AnimationClip& c : animations_) {
        if (c.name == name) return &c;
    }
    // Reached only when no registered animation has this name, so a game can replace the built-in
    // one. It is built once and shared by all banners.
    if (name == kDefaultAnimation) {
        static const AnimationClip builtin = DefaultBannerClip();
        return &builtin;
    }
    return nullptr;
}

bool BannerAnimation::HasAnimation(std::string_view name) const {
    return findAnimation(name) != nullptr;
}

void BannerAnimation::PlayAnimation(std::string_view name, bool loop) {
    const AnimationClip* clip = findAnimation(name);
    if (!clip) {
        Log::Warning("BannerAnimation on " + gameObject().name() + ": no animation \"" + std::string(name) +
                     "\"");
        return;
    }
    clip_ = *clip;
    animation_ = name;
    loop_ = loop;
    time_ = 0;
    playing_ = true;
    holding_ = false;
    ensureBound();
    pose_.RefreshTargets();
    // Posed at once, so the banner never shows a frame at its rest place before swooping in.
    pose_.Apply(clip_.Sample(0));
}

void BannerAnimation::Stop() {
    playing_ = false;
    holding_ = false;
}

void BannerAnimation::ensureBound() {
    if (!pose_.bound()) pose_.Bind(transform(), motionUnit);
}

void BannerAnimation::Awake() {
    ensureBound();
}

void BannerAnimation::OnDisable() {
    Stop();
    pose_.Restore();
}

void BannerAnimation::LateUpdate() {
    if (holding_) {
        pose_.Apply(clip_.Sample(clip_.duration));
        return;
    }
    if (!playing_) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative timeScale counts as 0: it pauses, never plays backwards.
    time_ += dt * std::max(0.0f, timeScale);
    float duration = std::max(clip_.duration, 0.0f);
    if (time_ < duration) {
        pose_.Apply(clip_.Sample(time_));
        return;
    }
    std::string finished = animation_;
    // A looping clip of no length is treated as played once, since subtracting 0 would never end.
    // With 1.4 seconds, a time of 1.45 goes on from 0.05.
    if (loop_ && duration > 0) {
        while (time_ >= duration) time_ -= duration;
        pose_.Apply(clip_.Sample(time_));
    } else {
        time_ = duration;
        playing_ = false;
        holding_ = true;
        pose_.Apply(clip_.Sample(duration));
    }
    if (onComplete) {
        auto call = onComplete;  // the listener may replace itself
        call(finished);
    }
}

}  // namespace dv
