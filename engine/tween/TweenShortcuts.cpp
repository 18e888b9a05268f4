/*
 * Builds ready-made tweens for transforms and plain values. Each one pairs a getter, read when the
 * tween starts or From() is called, with a setter that receives every new value. Simple moves and
 * scales pass the pair to Tweens::To; rotation, shake and punch fill in a TweenSpec first, because
 * they need fields beyond the end value, and hand it to Tweens::Start. The lambdas hold a plain
 * pointer to the transform, so the tween must be keyed to it to be dropped when it is destroyed.
 */
#include "engine/tween/TweenShortcuts.hpp"

#include "engine/tween/TweenSystem.hpp"

namespace dv {

namespace {

TweenHandle Rotate(Transform& transform, float zDegrees, float duration, RotateMode mode, bool local) {
    Transform* t = &transform;
    TweenSpec def;
    if (local) {
        def = tween_detail::MakeSpec([t] { return t->localEulerZ(); }, [t](float z) { t->setLocalEulerZ(z); },
                                     zDegrees, duration);
    } else {
        def = tween_detail::MakeSpec([t] { return t->eulerZ(); }, [t](float z) { t->setEulerZ(z); }, zDegrees,
                                     duration);
    }
    tween_detail::SetSpecTarget(def, t);
    // Fast lets startup() shift the start angle by whole turns: from 350 to 10 the start becomes
    // -10 and the tween turns 20 degrees forwards. FastBeyond360 keeps 350 and turns 340 degrees
    // backwards. A relative tween skips the shift in both modes.
    def.wrapAngle = mode == RotateMode::Fast;
    return Tweens::Start(std::move(def));
}

// The end value is left at zero because a shake is computed from the start and the strength alone,
// and finishes on the start.
TweenSpec LocalPositionSpec(Transform* t, float duration) {
    TweenSpec def = tween_detail::MakeSpec([t] { return t->localPosition(); },
                                           [t](Vec3 p) { t->setLocalPosition(p); }, Vec3{}, duration);
    tween_detail::SetSpecTarget(def, t);
    return def;
}

}  // namespace

TweenHandle DOMove(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->position(); }, [t](Vec3 p) { t->setPosition(p); }, end, duration);
}

TweenHandle DOMoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The position is read again for every write and only x is replaced, so y and z can be
            // moved by another tween or by other code meanwhile. The other single-axis forms work
            // the same way.
            Vec3 p = t->position();
            p.x = x;
            t->setPosition(p);
        },
        end, duration);
}

TweenHandle DOMoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vec3 p = t->position();
            p.y = y;
            t->setPosition(p);
        },
        end, duration);
}

TweenHandle DOLocalMove(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->localPosition(); }, [t](Vec3 p) { t->setLocalPosition(p); }, end, duration);
}

TweenHandle DOLocalMoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            Vec3 p = t->localPosition();
            p.x = x;
            t->setLocalPosition(p);
        },
        end, duration);
}

TweenHandle DOLocalMoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vec3 p = t->localPosition();
            p.y = y;
            t->setLocalPosition(p);
        },
        end, duration);
}

TweenHandle DOScale(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->localScale(); }, [t](Vec3 s) { t->setLocalScale(s); }, end, duration);
}

TweenHandle DOScale(Transform& transform, float end, float duration) {
    return DOScale(transform, Vec3{end, end, end}, duration);
}

TweenHandle DOScaleX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->localScale().x; },
        [t](float x) {
            Vec3 s = t->localScale();
            s.x = x;
            t->setLocalScale(s);
        },
        end, duration);
}

TweenHandle DOScaleY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        t, [t] { return t->localScale().y; },
        [t](float y) {
            Vec3 s = t->localScale();
            s.y = y;
            t->setLocalScale(s);
        },
        end, duration);
}

TweenHandle DORotate(Transform& transform, float zDegrees, float duration, RotateMode mode) {
    return Rotate(transform, zDegrees, duration, mode, false);
}

TweenHandle DOLocalRotate(Transform& transform, float zDegrees, float duration, RotateMode mode) {
    return Rotate(transform, zDegrees, duration, mode, true);
}

TweenHandle DOShakePosition(Transform& transform, float duration, float strength, int vibrato) {
    return DOShakePosition(transform, duration, Vec3{strength, strength, 0}, vibrato);
}

TweenHandle DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato) {
    TweenSpec def = LocalPositionSpec(&transform, duration);
    def.plugin = TweenPlugin::Shake;
    // The ease drives the fade, not the path: the reach left is 1 - ease. Linear leaves half of it
    // at half time, where the spec's default OutQuad would leave only a quarter.
    def.ease = Ease::Linear;
    TweenTraits<Vec3>::Pack(strength, def.strength);
    // A rate per second: 10 over 0.5 seconds gives 5 waypoints, and at half time the position lies
    // midway between waypoints 2 and 3. Very short shakes still get at least 2.
    def.vibrato = vibrato;
    return Tweens::Start(std::move(def));
}

TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    TweenSpec def = tween_detail::MakeSpec([t] { return t->localScale(); },
                                           [t](Vec3 s) { t->setLocalScale(s); }, Vec3{}, duration);
    tween_detail::SetSpecTarget(def, t);
    def.plugin = TweenPlugin::Punch;
    def.ease = Ease::Linear;
    TweenTraits<Vec3>::Pack(punch, def.strength);
    // Unlike a shake's, this counts half-swings over the whole duration. With 2 and elasticity
    // 0.5, the scale is off by 0.75 of the punch at a quarter of the time and by -0.125 of it at
    // three quarters, fade included.
    def.vibrato = vibrato;
    // At 0 the scale never swings past its start to the side away from the punch.
    def.elasticity = math::Clamp01(elasticity);
    return Tweens::Start(std::move(def));
}

TweenHandle DOTweenValue(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // The getter answers a constant, so a delay does not change the start value. From() and
    // Restart() also write through the setter, so they can call onUpdate outside the tween pass.
    return Tweens::To([from] { return from; },
                      [call = std::move(onUpdate)](float v) {
                          // Calling an empty std::function throws, so a tween without a callback
                          // just runs its time.
                          if (call) call(v);
                      },
                      to, duration);
}

TweenHandle DOTweenValue(int from, int to, float duration, std::function<void(int)> onUpdate) {
    // The callback runs on every write, even when the rounded number is the same as before, as in
    // a slow count from 0 to 3.
    return Tweens::To([from] { return from; },
                      [call = std::move(onUpdate)](int v) {
                          if (call) call(v);
                      },
                      to, duration);
}

}  // namespace dv
