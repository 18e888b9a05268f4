#pragma once

#include "engine/tween/Ease.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dv {

class Object;
struct LifeToken;
struct TweenState;

// What a looping tween does at the end of each cycle.
enum class LoopType {
    Restart,      // jumps back to the start value
    Yoyo,         // plays backwards, then forwards again ("back and forth")
    Incremental,  // carries on from where the cycle ended, adding the same change again
};

// Names one started tween. Cheap to copy and always safe to use: once the tween has been killed (it
// finished, its target was destroyed, or it was stopped) the handle reads inactive and every setting is
// ignored, even if the tween's slot has been reused since.
//
//   DOFade(group, 1, 0.15f).SetEase(Ease::OutCubic).SetUpdate(true).OnComplete([this] { Hide(); });
//
// Settings that shape the start (delay, relative, From) only take effect if made before the tween
// starts, which is never earlier than the first tween pass after it was created.
class TweenHandle {
  public:
    TweenHandle() = default;

    // Tweens ease with OutQuad unless told otherwise, like the library the game was designed on.
    TweenHandle SetEase(Ease ease) const;
    // With an explicit shape: Back's overshoot, Elastic's amplitude and period, or the flash count.
    TweenHandle SetEase(Ease ease, float overshootOrAmplitude, float period = 0) const;
    // Seconds before the tween starts; the start value is read when the delay has run out.
    TweenHandle SetDelay(float seconds) const;
    // `count` cycles in all (1 plays once, -1 loops for ever).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value captured when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;
    // Real time: unscaled delta, goes on while Time::timeScale() is 0.
    TweenHandle SetUpdate(bool realtime) const;
    // A tween that is not auto-killed stays alive (complete, not playing) until killed or restarted.
    TweenHandle SetAutoKill(bool autoKill) const;
    TweenHandle SetId(std::string id) const;
    // Re-keys the tween to `target` (for Tweens::Kill) and, for an Object, drops it silently once the
    // object is destroyed. A plain value tween whose callbacks touch a component should be given it.
    template <class T>
    TweenHandle SetTarget(const T* target) const {
        if constexpr (std::derived_from<T, Object>) {
            return setTarget(target, target ? lifeTokenOf(target) : nullptr);
        } else {
            return setTarget(target, nullptr);
        }
    }
    // Turns the tween around: the value jumps to the given end value now (an offset from the current
    // value if relative was set before) and tweens back to the current value.
    TweenHandle From() const;

    // Called once, when the delay has run out and the start value was read.
    TweenHandle OnStart(std::function<void()> callback) const;
    // Called after every change of the value.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    // Called once, when the last loop ends or Complete() is called. Not called on Kill() or when the
    // target was destroyed.
    TweenHandle OnComplete(std::function<void()> callback) const;

    // Stops the tween where it is; with `complete`, jumps to the end first (OnComplete runs).
    void Kill(bool complete = false) const;
    // Jumps to the end value (endless loops: the end of the current cycle) and completes.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start value (keeping the captured start and end), delay included, and plays.
    void Restart() const;

    bool IsActive() const;
    // Active, not paused and not complete (a delayed tween is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    int CompletedLoops() const;

    bool operator==(const TweenHandle&) const = default;

  private:
    friend class TweenSystem;
    TweenHandle(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}

    TweenState* state() const;
    TweenHandle setTarget(const void* key, std::shared_ptr<LifeToken> life) const;
    static std::shared_ptr<LifeToken> lifeTokenOf(const Object* object);

    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;  // 0 names no tween
};

}  // namespace dv
