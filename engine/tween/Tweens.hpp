#pragma once

#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenState.hpp"
#include "engine/tween/TweenValue.hpp"

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

namespace dv {

class TweenSystem;

namespace tween_detail {

// Wraps a typed getter and setter into the system's packed form. The value type is the getter's.
template <class G, class S, class E>
TweenSpec MakeSpec(G getter, S setter, E end, float duration) {
    using V = std::remove_cvref_t<std::invoke_result_t<G&>>;
    static_assert(Tweenable<V>, "a tween animates float, int, Color, Vec2 or Vec3 values");
    static_assert(std::invocable<S&, V>, "the setter must take the getter's value type");
    TweenSpec def;
    def.components = TweenTraits<V>::kComponents;
    def.get = [g = std::move(getter)](TweenValue& out) mutable {
        TweenTraits<V>::Pack(static_cast<V>(g()), out);
    };
    def.set = [s = std::move(setter)](const TweenValue& in) mutable { s(TweenTraits<V>::Unpack(in)); };
    TweenTraits<V>::Pack(static_cast<V>(end), def.end);
    def.duration = duration;
    return def;
}

template <class T>
void SetSpecTarget(TweenSpec& def, T* target) {
    def.target = target;
    if constexpr (std::derived_from<std::remove_cv_t<T>, Object>) {
        if (target) def.life = static_cast<const Object*>(target)->lifeToken();
    }
}

}  // namespace tween_detail

// The tween facade over the running engine.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
//   Tweens::To(this, [this] { return glow; }, [this](float v) { glow = v; }, 1.0f, 0.5f);
//   Tweens::Kill(&image);  // stops every tween on the image where it stands
//
// A tween keyed to an Object is dropped silently once that object is destroyed: its setter is never
// called on a dead target and its OnComplete never runs.
class Tweens {
  public:
    // Created and added to the running engine on first use. Needs a running engine.
    static TweenSystem& System();
    // The running engine's system if one was created; never creates one.
    static TweenSystem* Find();

    // A tween of whatever the getter returns (float, int, Color, Vec2, Vec3). No target: nothing but the
    // handle (or SetTarget) can stop it early.
    template <class G, class S, class E>
    static TweenHandle To(G getter, S setter, E end, float duration) {
        return Start(tween_detail::MakeSpec(std::move(getter), std::move(setter), std::move(end), duration));
    }
    // The same, keyed to `target` for Kill and, for an Object, tied to its life.
    template <class T, class G, class S, class E>
    static TweenHandle To(T* target, G getter, S setter, E end, float duration) {
        TweenSpec def =
            tween_detail::MakeSpec(std::move(getter), std::move(setter), std::move(end), duration);
        tween_detail::SetSpecTarget(def, target);
        return Start(std::move(def));
    }
    // Logs and answers an empty handle when no engine is running.
    static TweenHandle Start(TweenSpec def);

    // Stops every tween on the target where it stands (no OnComplete), or completes them first.
    // Each answers how many tweens it stopped.
    static int Kill(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    // A tween on the target is alive and not yet complete.
    static bool IsTweening(const void* target);
    static int ActiveCount();
};

}  // namespace dv
