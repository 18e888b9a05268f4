/*
 * Forwards calls on a tween handle to the live record it names. Settings, controls and queries
 * first resolve index and serial through the current TweenSystem, and do nothing, or answer false
 * or zero, when no live record is found. Plain settings are written straight into the record for
 * later passes to read; whatever moves the value or changes the target chains goes through the
 * system.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

// The lookup has a side effect: find() marks a tween killed once its target is destroyed, so even
// a query such as IsActive() can retire it.
TweenState* TweenHandle::state() const {
    if (serial_ == 0) return nullptr;
    TweenSystem* system = Tweens::Find();
    return system ? system->find(index_, serial_) : nullptr;
}

std::shared_ptr<LifeToken> TweenHandle::lifeTokenOf(const Object* object) {
    return object->lifeToken();
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    return SetEase(ease, DefaultOvershootOrAmplitude(ease), DefaultPeriod(ease));
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
    if (TweenState* s = state()) {
        s->ease = ease;
        s->easeShape = overshootOrAmplitude;
        s->easePeriod = period;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenState* s = state()) {
        // The negated comparison also catches NaN, which seconds < 0 would let through.
        if (!(seconds >= 0) || !std::isfinite(seconds)) {
            Log::Warning("Tween delay " + std::to_string(seconds) + " reads as 0");
            seconds = 0;
        }
        if (!s->started) s->delay = seconds;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (TweenState* s = state()) {
        // Any negative count is endless and 0 plays once: -5 is stored as -1, 0 as 1.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (TweenState* s = state()) {
        // From() has already made both ends absolute, so no offset may be applied to them
        // afterwards.
        if (!s->started && !s->startCaptured) s->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realtime) const {
    if (TweenState* s = state()) s->realtime = realtime;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenState* s = state()) s->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    if (TweenState* s = state()) s->id = std::move(id);
    return *this;
}

TweenHandle TweenHandle::setTarget(const void* key, std::shared_ptr<LifeToken> life) const {
    if (TweenState* s = state()) {
        // retarget() has to unlink the tween under its old key before storing the new one, so
        // target is not assigned directly here.
        Tweens::Find()->retarget(index_, key);
        s->life = std::move(life);
    }
    return *this;
}

TweenHandle TweenHandle::From() const {
    TweenSystem* system = Tweens::Find();
    if (TweenState* s = state()) system->from(*s);
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    if (TweenState* s = state()) s->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (TweenState* s = state()) s->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenState* s = state()) s->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenState* s = state()) Tweens::Find()->kill(*s, complete);
}

void TweenHandle::Complete() const {
    if (TweenState* s = state()) Tweens::Find()->complete(*s);
}

void TweenHandle::Pause() const {
    if (TweenState* s = state()) s->paused = true;
}

void TweenHandle::Play() const {
    if (TweenState* s = state()) s->paused = false;
}

void TweenHandle::Restart() const {
    if (TweenState* s = state()) Tweens::Find()->restart(*s);
}

bool TweenHandle::IsActive() const {
    return state() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenState* s = state();
    return s && !s->paused && !s->complete;
}

// True inside OnComplete, and afterwards only without auto-kill, since completion otherwise kills
// the tween and the lookup fails.
bool TweenHandle::IsComplete() const {
    TweenState* s = state();
    return s && s->complete;
}

float TweenHandle::Duration() const {
    TweenState* s = state();
    return s ? s->duration : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    TweenState* s = state();
    // Without a duration there is nothing to divide by: once complete, 3 loops answer 3 and
    // endless answers 1.
    if (!s || s->duration <= 0) return s && s->complete ? std::max(1, s->loops) : 0;
    // The small addition stops rounding from losing a cycle: 2.9999999999 counts as 3.
    return static_cast<int>(std::floor(s->elapsed / s->duration + 1e-9));
}

}  // namespace dv
