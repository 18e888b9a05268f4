/*
 * Ties a component's enabled flag, its running sequences and its delayed calls to its game object
 * and the engine. Sequences are started through the engine's scheduler, while the component keeps
 * shared states so that it can stop them later. A delayed call is itself a sequence, listed a
 * second time under a key.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace dv {

Component::Component() = default;

Component::~Component() {
    for (auto& s : sequences_) s->stop();
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The early return keeps the engine from being told twice about the same state. Without a game
// object or an engine only the flag changes.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !Engine::exists()) return;
    if (enabled) {
        Engine::get().activate(this);
    } else {
        Engine::get().deactivate(this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!sequence.valid()) return {};
    if (!isActiveAndEnabled() || isPendingDestroy()) {
        Log::Warning("Sequence not started: " + (gameObject_ ? gameObject_->name() : std::string("?")) +
                     " is inactive");
        return {};
    }
    // Finished sequences are cleared out only here, so other code must expect them in the list.
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(), [](auto& s) { return s->finished; }),
        sequences_.end());
    auto state = Engine::get().sequences().Start(this, sequence.release());
    // A sequence may already be finished when Start returns; it then needs no tracking.
    if (!state->finished) sequences_.push_back(state);
    return SequenceHandle(state);
}

void Component::StopSequence(const SequenceHandle& handle) {
    auto state = handle.state();
    // A handle to another component's sequence is ignored.
    if (state && state->owner == this) state->stop();
}

void Component::StopAllSequences() {
    // A stop may run no user code, but keep the list stable anyway.
    auto stopping = std::move(sequences_);
    sequences_.clear();
    for (auto& s : stopping) s->stop();
    invokes_.clear();
}

int Component::runningSequenceCount() const {
    return static_cast<int>(
        std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->finished; }));
}

namespace {
// Takes the callable by value, so it lives in the coroutine frame during the wait.
Sequence DelayedCall(std::function<void()> call, double seconds) {
    co_await Wait(seconds);
    call();
}
}  // namespace

// One key may be listed several times; cancelInvoke stops them all.
void Component::startInvoke(std::string key, std::function<void()> call, double seconds) {
    auto handle = StartSequence(DelayedCall(std::move(call), seconds));
    if (handle.isRunning()) invokes_.emplace_back(std::move(key), handle);
}

void Component::cancelInvoke(const std::string& key) {
    for (auto& [k, handle] : invokes_) {
        if (k == key) StopSequence(handle);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [&](auto& e) { return e.first == key; }),
                   invokes_.end());
}

// Entries stay listed after their call has run, so the key alone is not enough.
bool Component::isInvoking(const std::string& key) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](auto& e) { return e.first == key && e.second.isRunning(); });
}

void Component::CancelInvoke() {
    for (auto& [k, handle] : invokes_) StopSequence(handle);
    invokes_.clear();
}

}  // namespace dv
