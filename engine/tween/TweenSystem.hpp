#pragma once

#include "engine/core/Engine.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenState.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace dv {

// Runs every tween once per frame, after Update and the timed sequences. Reach it through Tweens.
//
// Tweens live in a pool of slots whose addresses never move (a callback may start new tweens while its
// own tween's functions are running). A killed tween only marks its slot; slots are freed at the end of
// the pass, so nothing is destroyed while it may be executing. A pass allocates nothing.
class TweenSystem : public EngineSystem {
  public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Registers the tween; its first step is in this frame's pass if that has not run yet.
    TweenHandle Start(TweenSpec def);

    void onAfterSequences() override;

    // Each answers how many tweens it stopped.
    int Kill(const void* target, bool complete);
    int KillById(std::string_view id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;
    int activeCount() const { return live_; }

    // --- used by TweenHandle ---
    TweenState* find(std::uint32_t index, std::uint64_t serial);
    void complete(TweenState& s);
    void kill(TweenState& s, bool complete);
    void restart(TweenState& s);
    void from(TweenState& s);
    void retarget(std::uint32_t index, const void* target);

  private:
    struct Entry {
        std::uint32_t index;
        std::uint64_t serial;
    };
    // One target's chain of tweens; the table is open-addressed so that a warm pool allocates nothing.
    struct TargetChain {
        const void* target = nullptr;  // nullptr: an empty bucket
        std::uint32_t first = TweenState::kNoSlot;
        std::uint32_t last = TweenState::kNoSlot;
    };

    void step(TweenState& s, double dt);
    void startup(TweenState& s);
    void render(TweenState& s);
    void finish(TweenState& s, double cycles);
    void apply(TweenState& s, const TweenValue& value);
    TweenValue valueAt(const TweenState& s, double cycle, float progress) const;
    TweenValue finalValue(const TweenState& s, double cycles) const;
    void markKilled(TweenState& s);
    // Kills the live tweens `matches` picks; only those started before the call, since a kill's
    // completion callback may start new ones.
    template <class Match>
    int killWhere(Match matches, bool completeFirst);
    void compact();
    static void release(TweenState& s);
    TweenState& slot(std::uint32_t index) { return chunks_[index >> kChunkShift][index & kChunkMask]; }
    const TweenState& slot(std::uint32_t index) const {
        return chunks_[index >> kChunkShift][index & kChunkMask];
    }
    std::uint32_t newSlot();
    TargetChain* chainOf(const void* target);
    void linkToTarget(std::uint32_t index);
    void unlinkFromTarget(std::uint32_t index);
    void eraseChain(std::size_t bucket);
    void growChains();

    // Slots come in fixed chunks that never move, neighbours in memory for the pass.
    static constexpr std::uint32_t kChunkShift = 6;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkShift) - 1;
    std::vector<std::unique_ptr<TweenState[]>> chunks_;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> order_;  // live tweens in start order: later ones win on a shared property
    std::vector<std::uint32_t> freeing_;
    std::vector<TargetChain> chains_;  // a power of two in size, at most half full
    std::size_t chainCount_ = 0;
    int live_ = 0;
    int killedSinceCompact_ = 0;
    bool updating_ = false;
    bool closing_ = false;
};

}  // namespace dv
