#include "engine/sequence/SequenceRunner.hpp"

#include "engine/core/Time.hpp"

#include <algorithm>

namespace dv {

namespace {
constexpr double kWaitTolerance = 1e-6;
}

SequenceRunner::~SequenceRunner() {
    for (auto& s : live_) s->stop();
}

std::shared_ptr<SequenceState> SequenceRunner::Start(Component* owner, Sequence::Handle handle) {
    auto state = std::make_shared<SequenceState>();
    state->handle = handle;
    state->owner = owner;
    handle.promise().state = state.get();
    live_.push_back(state);
    resume(*state);
    return state;
}

bool SequenceRunner::ready(SequenceState& state) const {
    if (Time::frameCount() <= state.suspendedFrame) return false;
    auto& p = state.handle.promise();
    switch (p.wait) {
        case Sequence::WaitKind::None:
        case Sequence::WaitKind::Frame:
            return true;
        // The tolerance keeps a 0.1 s wait at exactly six 1/60 s frames despite rounding.
        case Sequence::WaitKind::Scaled:
            return Time::time() >= p.until - kWaitTolerance;
        case Sequence::WaitKind::Realtime:
            return Time::realtimeSinceStartup() >= p.until - kWaitTolerance;
        case Sequence::WaitKind::Predicate:
            return p.predicate() == p.resumeWhen;
        case Sequence::WaitKind::Child:
            return !p.child || p.child->finished;
    }
    return true;
}

// The caller holds a shared_ptr to the state across the call: the routine may stop itself or
// destroy its owner while it runs.
void SequenceRunner::resume(SequenceState& state) {
    state.running = true;
    state.handle.promise().wait = Sequence::WaitKind::None;
    state.handle.resume();
    state.running = false;
    if (state.stopRequested || state.handle.done()) {
        state.finished = true;
        state.owner = nullptr;
        state.handle.destroy();
        state.handle = {};
        return;
    }
    state.suspendedFrame = Time::frameCount();
}

void SequenceRunner::ResumeReady() {
    // Sequences started during this pass wait for the next frame.
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto state = live_[i];
        if (state->finished || !state->handle) continue;
        if (ready(*state)) resume(*state);
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](auto& s) { return s->finished || !s->handle; }),
                live_.end());
}

std::size_t SequenceRunner::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](auto& s) { return !s->finished && s->handle; }));
}

}  // namespace dv
