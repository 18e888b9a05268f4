// Frame cost of the scene runtime: component updates, timed sequences and tweens; and the cost of
// finding a component by type.
// Plain main: each case builds a fresh engine, warms up, then times batches of frames and keeps the
// median batch. Heap allocations inside the timed frames are counted too (a frame should make none).

#include "engine/core/Core.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Running total since the program started; the measurements use only the difference between two
// readings.
std::atomic<long long> allocations{0};

}  // namespace

// Replaces the global allocation function for the program. The default array form forwards to this
// one and is counted too, while over-aligned allocations go through a separate overload and are
// not.
void* operator new(std::size_t size) {
    // Relaxed order is enough for a bare count, since no other data is published through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new: memory from malloc must go back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form, which the compiler may call when it knows the size, needs the same pairing.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace dv;
using Clock = std::chrono::steady_clock;

// Every case advances game time by this fixed step, so the work in a frame does not depend on how
// fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// One addition per update, so the measured time is mostly the cost of reaching the component.
struct Adder : Component {
    float value = 0;
    void Update() override { value += 1.0f; }
};

// The sequence suspends once a frame and never ends, so the live count stays equal to the number
// of these components, which main checks after timing.
struct Looper : Component {
    void Start() override { StartSequence(Loop()); }
    Sequence Loop() {
        for (;;) co_await NextFrame();
    }
};

// The duration varies with the instance id, so the tweens do not all turn round in the same frame:
// an id ending in 42 gives 0.5 + 0.042 = 0.542 s. Endless loops keep the number of live tweens
// constant.
struct Glow : Component {
    float alpha = 0;
    void Start() override {
        Tweens::To(
            this, [this] { return alpha; }, [this](float a) { alpha = a; }, 1.0f,
            0.5f + 0.001f * (instanceId() % 100))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
};

// Lookups by type: six kinds of component on each object, the one asked for last in the list, and a
// base class only one kind derives from (what the UI asks for Graphic or Selectable).
struct Lookable : Component {};
struct KindA : Component {};
struct KindB : Component {};
struct KindC : Component {};
struct KindD : Component {};
struct KindE : Lookable {};
// Not added to any object, so a lookup for it has to come back empty.
struct Missing : Component {};

// Nanoseconds per call of `lookup`, median of nine batches.
template <class F>
double NsPerLookup(int calls, F&& lookup) {
    std::vector<double> ns;
    for (int b = 0; b < 9; ++b) {
        auto start = Clock::now();
        for (int i = 0; i < calls; ++i) lookup(i);
        auto end = Clock::now();
        ns.push_back(std::chrono::duration<double, std::nano>(end - start).count() / calls);
    }
    // The median keeps one disturbed batch from shifting the figure: of nine sorted values, index
    // 9 / 2 = 4 is the middle one.
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2];
}

// All in nanoseconds per call; findBase covers a whole search over the scene, not one object.
struct Lookups {
    double exact, base, missing, findBase;
};

Lookups TimeLookups() {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("lookup");
        go->AddComponent<KindA>();
        go->AddComponent<KindB>();
        go->AddComponent<KindC>();
        go->AddComponent<KindD>();
        go->AddComponent<KindE>();
        objects.push_back(go);
    }
    engine.runFrames(2, kFrame);
    // Writing each result to a volatile keeps the compiler from dropping lookups whose values are
    // otherwise unused.
    static volatile std::uintptr_t sink = 0;
    // Steps through the objects in turn, so successive lookups land on different ones; 200,000
    // calls visit each of the 1,000 objects 200 times per batch.
    auto at = [&](int i) { return objects[static_cast<std::size_t>(i) % objects.size()]; };
    Lookups out{};
    out.exact =
        NsPerLookup(200000, [&](int i) { sink = sink + std::uintptr_t(at(i)->GetComponent<KindE>()); });
    out.base =
        NsPerLookup(200000, [&](int i) { sink = sink + std::uintptr_t(at(i)->GetComponent<Lookable>()); });
    out.missing =
        NsPerLookup(200000, [&](int i) { sink = sink + std::uintptr_t(at(i)->GetComponent<Missing>()); });
    out.findBase = NsPerLookup(200, [&](int) { sink = sink + FindObjectsOfType<Lookable>().size(); });
    return out;
}

struct Measure {
    double msPerFrame;
    double allocationsPerFrame;
};

// Median of `batches` batches of `frames` frames.
Measure TimeFrames(Engine& engine, int frames, int batches = 9) {
    engine.runFrames(60, kFrame);
    std::vector<double> perFrame;
    long long allocs = 0;
    for (int b = 0; b < batches; ++b) {
        // The counter is read outside the clock, and the second reading comes before push_back, so
        // growth of the benchmark's own vector is not counted.
        long long before = allocations.load();
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
        auto end = Clock::now();
        allocs += allocations.load() - before;
        perFrame.push_back(std::chrono::duration<double, std::milli>(end - start).count() / frames);
    }
    std::sort(perFrame.begin(), perFrame.end());
    // Time is the median batch, but allocations are averaged over all batches, so rare ones still
    // show: 27 in 9 batches of 300 frames give 27 / 2700 = 0.01 per frame.
    return {perFrame[perFrame.size() / 2],
            static_cast<double>(allocs) / (static_cast<double>(frames) * batches)};
}

// Puts one component of each listed type on every object. No engine is passed in, so the caller
// must have constructed one first.
template <class... Components>
void Populate(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("bench");
        (go->AddComponent<Components>(), ...);
    }
}

}  // namespace

int main() {
    Log::SetConsoleEnabled(false);

    // Each case has its own scope, so its engine is destroyed before the next one is built.
    Measure empty;
    {
        Engine engine;
        empty = TimeFrames(engine, 20000);
    }
    Measure components;
    {
        Engine engine;
        Populate<Adder>(10000);
        components = TimeFrames(engine, 300);
    }
    Measure sequences;
    {
        Engine engine;
        Populate<Looper>(1000);
        sequences = TimeFrames(engine, 2000);
        // The per-item figure is divided by a fixed 1,000, so any other live count would make it
        // wrong.
        if (engine.sequences().liveCount() != 1000)
            std::printf("warning: %zu live sequences\n", engine.sequences().liveCount());
    }
    Measure tweens;
    {
        Engine engine;
        Populate<Glow>(1000);
        tweens = TimeFrames(engine, 2000);
        if (Tweens::ActiveCount() != 1000) std::printf("warning: %d live tweens\n", Tweens::ActiveCount());
    }
    Measure both;
    {
        Engine engine;
        // Two calls make 2,000 objects with one component each; a single call with both types
        // would put them together on 1,000 objects.
        Populate<Looper>(1000);
        Populate<Glow>(1000);
        both = TimeFrames(engine, 2000);
    }

    Lookups lookups = TimeLookups();

    // Subtracts the empty frame and spreads the rest over the items: 0.12 ms against 0.02 ms for
    // 10,000 components is 0.1 * 1e6 / 10000 = 10 ns each.
    auto nsEach = [](const Measure& m, const Measure& base, int count) {
        return (m.msPerFrame - base.msPerFrame) * 1e6 / count;
    };
    std::printf("empty frame:                 %8.4f ms  (%.2f allocations/frame)\n", empty.msPerFrame,
                empty.allocationsPerFrame);
    std::printf("10,000 components:           %8.4f ms  (%.2f allocations/frame)\n", components.msPerFrame,
                components.allocationsPerFrame);
    std::printf("1,000 sequences:             %8.4f ms  (%.2f allocations/frame)\n", sequences.msPerFrame,
                sequences.allocationsPerFrame);
    std::printf("1,000 tweens:                %8.4f ms  (%.2f allocations/frame)\n", tweens.msPerFrame,
                tweens.allocationsPerFrame);
    std::printf("1,000 sequences + 1,000 tweens: %5.4f ms  (%.2f allocations/frame)\n", both.msPerFrame,
                both.allocationsPerFrame);

    std::printf("RESULT component_update_10k=%.2f ns\n", nsEach(components, empty, 10000));
    std::printf("RESULT sequence_resume_1k=%.2f ns\n", nsEach(sequences, empty, 1000));
    std::printf("RESULT tween_update_1k=%.2f ns\n", nsEach(tweens, empty, 1000));
    // Unlike the per-item figures, this one still contains the cost of the empty frame.
    std::printf("RESULT frame_overhead_1k_seq_1k_tween=%.4f ms\n", both.msPerFrame);
    std::printf("RESULT get_component_exact=%.2f ns\n", lookups.exact);
    std::printf("RESULT get_component_base=%.2f ns\n", lookups.base);
    std::printf("RESULT get_component_missing=%.2f ns\n", lookups.missing);
    std::printf("RESULT find_objects_of_base_type_1k=%.1f us\n", lookups.findBase / 1000.0);
    std::printf("RESULT tween_allocations_per_frame=%.2f count\n", tweens.allocationsPerFrame);
    return 0;
}
