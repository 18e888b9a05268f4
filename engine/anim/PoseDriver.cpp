/*
 * Lays animation poses over a transform and the colours under it, working out each value from a
 * stored rest value, so poses replace one another instead of adding up. Beside each rest value it
 * keeps the one last written; when the object no longer holds that, other code has changed it and
 * the new value is adopted as rest. Bind has to come first, because Apply does nothing without a
 * transform. Colours go through Read, Posed and Write for each target that RefreshTargets has
 * collected.
 */
#include "engine/anim/PoseDriver.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace dv {

// Rest and written values start out equal, so the first Apply sees no outside change. Whatever the
// object holds now becomes rest, so a posed object needs Restore before it is bound again. The
// colour list is emptied before the scan because RefreshTargets leaves known targets with their
// old rest.
void PoseDriver::Bind(Transform& transform, float motionUnit) {
    transform_ = &transform;
    if (motionUnit > 0) {
        unit_ = motionUnit;
    } else {
        unit_ = componentCast<RectTransform>(&transform) ? kUiMotionUnit : 1.0f;
    }
    restPosition_ = writtenPosition_ = transform.localPosition();
    restScale_ = writtenScale_ = transform.localScale();
    restRotation_ = writtenRotation_ = transform.localEulerZ();
    colours_.clear();
    coloursPosed_ = false;
    RefreshTargets();
}

// Writes nothing back: the object stays in its last pose unless Restore was called first.
void PoseDriver::Unbind() {
    transform_.reset();
    colours_.clear();
    coloursPosed_ = false;
}

bool PoseDriver::bound() const {
    return static_cast<bool>(transform_);
}

// Destroyed targets are dropped even while unbound. A component can have two entries, one for its
// fill and one for its outline, so a known target is matched on pointer and kind together. An
// outline is listed only if it is on during the scan; one switched on later needs another call.
void PoseDriver::RefreshTargets() {
    std::erase_if(colours_, [](const ColourTarget& t) { return !t.target; });
    if (!transform_) return;
    auto add = [this](Component* c, Kind kind) {
        bool known = std::any_of(colours_.begin(), colours_.end(), [&](const ColourTarget& t) {
            return t.target.get() == c && t.kind == kind;
        });
        if (known) return;
        ColourTarget target{c, kind, {}, {}};
        target.rest = target.written = Read(target);
        // A target found while colours are posed joins at its rest colour; the next pose catches it up.
        colours_.push_back(target);
    };
    GameObject& go = transform_->gameObject();
    for (SpriteRenderer* r : go.GetComponentsInChildren<SpriteRenderer>(true)) add(r, Kind::SpriteRenderer);
    for (TextMesh* m : go.GetComponentsInChildren<TextMesh>(true)) {
        add(m, Kind::TextMesh);
        if (m->outline) add(m, Kind::TextMeshOutline);
    }
    for (Graphic* g : go.GetComponentsInChildren<Graphic>(true)) {
        add(g, Kind::Graphic);
        if (auto* text = componentCast<Text>(g); text && text->outline) add(g, Kind::TextOutline);
    }
}

// Position, scale and rotation are checked separately, so a script that only moves the object
// leaves the other two rest values alone. The outside value is taken whole: with rest x 2 and a
// pose offset of 0.5 the object holds 2.5, and if a script then sets 10, rest becomes 10 and the
// same pose writes 10.5. Needs a bound transform.
void PoseDriver::adoptExternalTransform() {
    Transform& t = *transform_;
    if (t.localPosition() != writtenPosition_) restPosition_ = t.localPosition();
    if (t.localScale() != writtenScale_) restScale_ = t.localScale();
    if (t.localEulerZ() != writtenRotation_) restRotation_ = t.localEulerZ();
}

void PoseDriver::Apply(const AnimationPose& pose) {
    if (!transform_) return;
    adoptExternalTransform();
    Transform& t = *transform_;

    // Depth and z scale come straight from rest. A pose offset of 0.2 moves a world object 0.2
    // units and a UI element 20 at the default units.
    Vec3 position = restPosition_;
    position.x += pose.offset.x * unit_;
    position.y += pose.offset.y * unit_;
    Vec3 scale{restScale_.x * pose.scale.x, restScale_.y * pose.scale.y, restScale_.z};
    float rotation = restRotation_ + pose.rotation;
    // Unchanged values are not written: a write marks the transform moved for colliders and renderers.
    if (t.localPosition() != position) t.setLocalPosition(position);
    if (t.localScale() != scale) t.setLocalScale(scale);
    if (t.localEulerZ() != rotation) t.setLocalEulerZ(rotation);
    // Recorded even when the write was skipped, since the next call compares the transform with
    // these.
    writtenPosition_ = position;
    writtenScale_ = scale;
    writtenRotation_ = rotation;

    if (pose.touchesColour()) {
        for (ColourTarget& target : colours_) {
            if (!target.target) continue;
            Color current = Read(target);
            // On the first colour pose after a spell without one, the written colour may be out of
            // date, so the current one is taken as rest without comparing.
            if (!coloursPosed_ || current != target.written) target.rest = current;
            Write(target, Posed(target, pose));
        }
        coloursPosed_ = true;
    } else if (coloursPosed_) {
        // The first pose that leaves colours alone puts the rest colours back once; after that
        // they are not touched until a pose changes colour again.
        for (ColourTarget& target : colours_) {
            if (!target.target) continue;
            Color current = Read(target);
            if (current != target.written) {
                target.rest = target.written = current;  // someone else set it: theirs stays
            } else {
                Write(target, target.rest);
            }
        }
        coloursPosed_ = false;
    }
}

// An outline follows only the alpha of the tint, so it fades with its label but keeps its hue:
// rest alpha 0.8 under tint alpha 0.5 gives 0.4.
Color PoseDriver::Posed(const ColourTarget& target, const AnimationPose& pose) {
    if (target.kind == Kind::TextMeshOutline || target.kind == Kind::TextOutline) {
        return target.rest.withAlpha(target.rest.a * pose.tint.a);
    }
    Color c = target.rest * pose.tint;
    float f = math::Clamp01(pose.flash);
    if (f > 0) {
        Color flashed = Color::Lerp(c, pose.flashColor, f);
        // The flash blends only red, green and blue; keeping the tinted alpha stops it from making
        // a faded object show up again.
        c = {flashed.r, flashed.g, flashed.b, c.a};
    }
    return c;
}

// The kind decides the cast, so it has to match the type the component was listed under. The
// target is dereferenced unchecked, so callers skip destroyed ones first.
Color PoseDriver::Read(const ColourTarget& target) {
    Component* c = target.target.get();
    switch (target.kind) {
        case Kind::SpriteRenderer:
            return static_cast<SpriteRenderer*>(c)->color;
        case Kind::TextMesh:
            return static_cast<TextMesh*>(c)->color;
        case Kind::TextMeshOutline:
            return static_cast<TextMesh*>(c)->outlineColor;
        case Kind::Graphic:
            return static_cast<Graphic*>(c)->color();
        case Kind::TextOutline:
            return static_cast<Text*>(c)->outlineColor;
    }
    return Color::White();
}

// Also records the colour, which is how the next Apply tells its own value from one set elsewhere.
void PoseDriver::Write(ColourTarget& target, Color colour) {
    Component* c = target.target.get();
    switch (target.kind) {
        case Kind::SpriteRenderer:
            static_cast<SpriteRenderer*>(c)->color = colour;
            break;
        case Kind::TextMesh:
            static_cast<TextMesh*>(c)->color = colour;
            break;
        case Kind::TextMeshOutline:
            static_cast<TextMesh*>(c)->outlineColor = colour;
            break;
        case Kind::Graphic:
            static_cast<Graphic*>(c)->setColor(colour);
            break;
        case Kind::TextOutline:
            static_cast<Text*>(c)->outlineColor = colour;
            break;
    }
    target.written = colour;
}

}  // namespace dv
