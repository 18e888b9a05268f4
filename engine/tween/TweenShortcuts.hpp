#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/Tweens.hpp"

#include <concepts>
#include <functional>

namespace dv {

// The one-line tweens the game uses. Each is keyed to the object it animates, so Tweens::Kill(&image)
// or DOKill(transform) stops them, and each is dropped when that object is destroyed.
//
// The templates are duck-typed on the target's accessors, so they work with any UI or render type that
// has them (a CanvasGroup's alpha(), an Image's color() and fillAmount(), a Slider's value(), a
// RectTransform's anchoredPosition(), a renderer's plain `color` field).

template <class T>
concept HasAlpha = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};

template <class T>
concept HasColor = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};

// A plain colour field (a renderer's `color`), for types that expose it without accessors.
template <class T>
concept HasColorField = !HasColor<T> && requires(T & t) {
    { t.color } -> std::convertible_to<Color>;
    t.color = Color{};
};

template <class T>
concept Colored = HasColor<T> || HasColorField<T>;

template <class T>
concept Fadable = HasAlpha<T> || Colored<T>;

template <class T>
concept HasAnchoredPosition = requires(T& t, Vec2 p) {
    { t.anchoredPosition() } -> std::convertible_to<Vec2>;
    t.setAnchoredPosition(p);
};

template <class T>
concept HasFillAmount = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.setFillAmount(f);
};

template <class T>
concept HasValue = requires(T& t, float v) {
    { t.value() } -> std::convertible_to<float>;
    t.setValue(v);
};

// Alpha of a canvas group (alpha()/setAlpha), or the alpha channel alone of anything with a colour.
template <Fadable T>
TweenHandle DOFade(T& target, float endAlpha, float duration) {
    T* t = &target;
    if constexpr (HasAlpha<T>) {
        return Tweens::To(
            t, [t] { return static_cast<float>(t->alpha()); }, [t](float a) { t->setAlpha(a); }, endAlpha,
            duration);
    } else if constexpr (HasColorField<T>) {
        return Tweens::To(
            t, [t] { return static_cast<Color>(t->color).a; }, [t](float a) { t->color.a = a; }, endAlpha,
            duration);
    } else {
        return Tweens::To(
            t, [t] { return static_cast<Color>(t->color()).a; },
            [t](float a) { t->setColor(static_cast<Color>(t->color()).withAlpha(a)); }, endAlpha, duration);
    }
}

template <Colored T>
TweenHandle DOColor(T& target, Color end, float duration) {
    T* t = &target;
    if constexpr (HasColorField<T>) {
        return Tweens::To(
            t, [t] { return static_cast<Color>(t->color); }, [t](Color c) { t->color = c; }, end, duration);
    } else {
        return Tweens::To(
            t, [t] { return static_cast<Color>(t->color()); }, [t](Color c) { t->setColor(c); }, end,
            duration);
    }
}

template <HasAnchoredPosition T>
TweenHandle DOAnchorPos(T& rect, Vec2 end, float duration) {
    T* t = &rect;
    return Tweens::To(
        t, [t] { return static_cast<Vec2>(t->anchoredPosition()); },
        [t](Vec2 p) { t->setAnchoredPosition(p); }, end, duration);
}

template <HasAnchoredPosition T>
TweenHandle DOAnchorPosX(T& rect, float end, float duration) {
    T* t = &rect;
    return Tweens::To(
        t, [t] { return static_cast<Vec2>(t->anchoredPosition()).x; },
        [t](float x) {
            Vec2 p = t->anchoredPosition();
            t->setAnchoredPosition({x, p.y});
        },
        end, duration);
}

template <HasAnchoredPosition T>
TweenHandle DOAnchorPosY(T& rect, float end, float duration) {
    T* t = &rect;
    return Tweens::To(
        t, [t] { return static_cast<Vec2>(t->anchoredPosition()).y; },
        [t](float y) {
            Vec2 p = t->anchoredPosition();
            t->setAnchoredPosition({p.x, y});
        },
        end, duration);
}

template <HasFillAmount T>
TweenHandle DOFillAmount(T& image, float end, float duration) {
    T* t = &image;
    return Tweens::To(
        t, [t] { return static_cast<float>(t->fillAmount()); }, [t](float f) { t->setFillAmount(f); }, end,
        duration);
}

template <HasValue T>
TweenHandle DOValue(T& slider, float end, float duration) {
    T* t = &slider;
    return Tweens::To(
        t, [t] { return static_cast<float>(t->value()); }, [t](float v) { t->setValue(v); }, end, duration);
}

// Stops every tween keyed to the target; answers how many.
template <class T>
int DOKill(T& target, bool complete = false) {
    return Tweens::Kill(&target, complete);
}

// --- transforms ---

// How a rotation reaches its end angle when it is not relative.
enum class RotateMode {
    Fast,           // the short way round, at most half a turn
    FastBeyond360,  // straight from the start angle to the end angle, any number of turns
};

TweenHandle DOMove(Transform& transform, Vec3 end, float duration);
TweenHandle DOMoveX(Transform& transform, float end, float duration);
TweenHandle DOMoveY(Transform& transform, float end, float duration);
TweenHandle DOLocalMove(Transform& transform, Vec3 end, float duration);
TweenHandle DOLocalMoveX(Transform& transform, float end, float duration);
TweenHandle DOLocalMoveY(Transform& transform, float end, float duration);
TweenHandle DOScale(Transform& transform, Vec3 end, float duration);
TweenHandle DOScale(Transform& transform, float end, float duration);  // all three axes
TweenHandle DOScaleX(Transform& transform, float end, float duration);
TweenHandle DOScaleY(Transform& transform, float end, float duration);
// Degrees about the screen normal; relative adds to the start angle.
TweenHandle DORotate(Transform& transform, float zDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& transform, float zDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);

// Camera shake: the local position wanders through `vibrato` random points per second within
// `strength` of where it stood when the shake started, the reach fading to zero (linearly unless an
// ease is set); it ends exactly on that position. The float form shakes x and y only.
TweenHandle DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10);
TweenHandle DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10);
// A swing of the local scale towards scale + punch and back, `vibrato` half-swings fading to zero;
// `elasticity` (0..1) scales the swings to the other side. Ends exactly on the start scale.
TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);

// --- plain values ---

// Calls `onUpdate` with the value each frame, from `from` to `to`. No target: give it one with
// SetTarget(component) when the callback touches a component.
TweenHandle DOTweenValue(float from, float to, float duration, std::function<void(float)> onUpdate);
// An integer count-up: each frame's value is rounded, and the last one is exactly `to`.
TweenHandle DOTweenValue(int from, int to, float duration, std::function<void(int)> onUpdate);

}  // namespace dv
