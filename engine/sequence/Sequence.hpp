#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace dv {

class Component;
struct SequenceState;

// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Blink() {
//       co_await Wait(0.2);          // scaled time: stops while Time::timeScale() is 0
//       co_await WaitRealtime(1.0);  // unscaled time: goes on under pause
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await FadeOut();          // another sequence, run to its end
//   }
//   StartSequence(Blink());
//
// A sequence never resumes after its owner stopped it, was disabled, deactivated or destroyed.
// Waits read the frame clock captured once per frame, so a pause is respected for free.

struct WaitSeconds {
    double seconds;
};
struct WaitRealtimeSeconds {
    double seconds;
};
struct WaitNextFrame {};
struct WaitPredicate {
    std::function<bool()> predicate;
    bool resumeWhen;  // resume once predicate() == resumeWhen
};

inline WaitSeconds Wait(double seconds) {
    return {seconds};
}
inline WaitRealtimeSeconds WaitRealtime(double seconds) {
    return {seconds};
}
inline WaitNextFrame NextFrame() {
    return {};
}
// GCC 12 destroys a temporary lambda inside a co_await expression twice when its captures have
// destructors (a Ref, a shared_ptr): a use-after-free. Such a predicate must be a named variable:
//     auto done = [request] { return request->isDone(); };
//     co_await WaitUntil(done);
// Temporaries capturing only `this`, references or plain values are fine.
template <class F>
constexpr bool kSafeCoAwaitPredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>;

template <class F>
WaitPredicate WaitUntil(F&& predicate) {
    static_assert(kSafeCoAwaitPredicate<F>, "name the predicate first: see the note above WaitUntil");
    return {std::function<bool()>(std::forward<F>(predicate)), true};
}
template <class F>
WaitPredicate WaitWhile(F&& predicate) {
    static_assert(kSafeCoAwaitPredicate<F>, "name the predicate first: see the note above WaitUntil");
    return {std::function<bool()>(std::forward<F>(predicate)), false};
}

class SequenceHandle;

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Realtime, Frame, Predicate, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> predicate;
        bool resumeWhen = true;
        std::shared_ptr<SequenceState> child;
        SequenceState* state = nullptr;  // set when started

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealtimeSeconds w);
        std::suspend_always await_transform(WaitNextFrame);
        std::suspend_always await_transform(WaitPredicate&& w);
        // Runs another sequence under the same owner and resumes when it has finished (or stopped).
        std::suspend_always await_transform(Sequence child);
        std::suspend_always await_transform(const SequenceHandle& running);
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// The runner's record of one started sequence.
struct SequenceState {
    Sequence::Handle handle;
    Component* owner = nullptr;
    std::uint64_t suspendedFrame = 0;
    bool running = false;   // inside resume() right now
    bool finished = false;  // ran to its end or was stopped
    bool stopRequested = false;
    std::uint32_t generation = 0;

    ~SequenceState();
    // Frees the coroutine frame unless it is executing; then the runner frees it after it suspends.
    void stop();
};

// Names a started sequence so that it can be stopped or awaited. Empty once it has finished.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> state) : state_(std::move(state)) {}

    bool isRunning() const {
        auto s = state_.lock();
        return s && !s->finished;
    }
    std::shared_ptr<SequenceState> state() const { return state_.lock(); }

  private:
    std::weak_ptr<SequenceState> state_;
};

}  // namespace dv
