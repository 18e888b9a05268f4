/*
 * Turns each co_await in a sequence into a wait recorded on its promise, and settles who frees the
 * coroutine frame. Each await_transform overload stores a wait kind with its data and suspends;
 * the runner reads those fields to decide when to resume. A Sequence frees its frame unless
 * release() has handed the handle on.
 */
#include "engine/sequence/Sequence.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <exception>

namespace dv {

void Sequence::promise_type::unhandled_exception() {
    // The game raises nothing; if a routine throws anyway, it ends here instead of unwinding the frame.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence stopped by an unknown exception");
    }
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Scaled;
    // An absolute deadline: Wait(0.5) at time 2.0 stores 2.5, which the runner compares with the
    // clock on later frames.
    until = Time::time() + w.seconds;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitRealtimeSeconds w) {
    wait = WaitKind::Realtime;
    until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitNextFrame) {
    wait = WaitKind::Frame;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitPredicate&& w) {
    wait = WaitKind::Predicate;
    predicate = std::move(w.predicate);
    resumeWhen = w.resumeWhen;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(Sequence childSequence) {
    wait = WaitKind::Child;
    // Drops the child of an earlier await, so that a sequence already stopped, whose owner is
    // null, keeps none; the runner counts a null child as finished.
    child.reset();
    if (state && state->owner) child = state->owner->StartSequence(std::move(childSequence)).state();
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(const SequenceHandle& running) {
    wait = WaitKind::Child;
    child = running.state();
    return {};
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

SequenceState::~SequenceState() {
    if (handle && !running) handle.destroy();
}

void SequenceState::stop() {
    finished = true;
    owner = nullptr;
    if (running) {
        stopRequested = true;
        return;
    }
    if (handle) {
        // Clearing the handle keeps the destructor from destroying the frame again.
        handle.destroy();
        handle = {};
    }
}

}  // namespace dv
