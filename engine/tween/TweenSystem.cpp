#include "engine/tween/TweenSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// Frame deltas are floats; their sum may fall a hair short of the duration. Ten microseconds early is
// invisible, a frame late is not.
constexpr double kEndEpsilon = 1e-5;

// Serials are unique for the process, so a handle from an earlier engine never names a new tween.
std::uint64_t nextSerial = 1;

// Cycles are whole numbers held in doubles; odd ones play backwards in a yoyo.
bool IsOdd(double cycle) {
    return (static_cast<std::int64_t>(cycle) & 1) != 0;
}

bool Alive(const TweenState& s) {
    return !s.life || s.life->object != nullptr;
}

// A callback may replace itself (OnComplete(...) from inside OnComplete); run it from a local copy so the
// function being executed is never destroyed under it.
void Invoke(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> call = std::move(slot);
    slot = nullptr;
    call();
    if (!slot) slot = std::move(call);
}

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Waypoint k of a shake: a point in the unit ball, the same for the same seed. The first is the rest
// position so the shake starts without a jump.
void ShakeWaypoint(std::uint64_t seed, int k, double out[3]) {
    if (k == 0) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    double sq = 0;
    for (int axis = 0; axis < 3; ++axis) {
        std::uint64_t bits =
            SplitMix(seed ^ (static_cast<std::uint64_t>(k) * 3 + static_cast<std::uint64_t>(axis)));
        out[axis] = static_cast<double>(bits >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
        sq += out[axis] * out[axis];
    }
    if (sq > 1.0) {
        double len = std::sqrt(sq);
        for (int axis = 0; axis < 3; ++axis) out[axis] /= len;
    }
}

}  // namespace

TweenSystem::~TweenSystem() {
    // A captured object's destructor may reach back into Tweens; closing_ turns every call into a no-op
    // while the slots are emptied.
    closing_ = true;
    for (std::uint32_t i = 0; i < slotCount_; ++i) release(slot(i));
}

std::uint32_t TweenSystem::newSlot() {
    if (!freeSlots_.empty()) {
        std::uint32_t index = freeSlots_.back();
        freeSlots_.pop_back();
        return index;
    }
    if ((slotCount_ >> kChunkShift) >= chunks_.size()) {
        chunks_.push_back(std::make_unique<TweenState[]>(kChunkMask + 1));
    }
    return slotCount_++;
}

TweenHandle TweenSystem::Start(TweenSpec def) {
    if (closing_) return {};
    if (!def.get || !def.set) {
        Log::Error("Tween refused: it needs a getter and a setter");
        return {};
    }
    if (def.life && !def.life->object) {
        Log::Warning("Tween refused: its target was already destroyed");
        return {};
    }
    if (!(def.duration >= 0) || !std::isfinite(def.duration)) {
        Log::Warning("Tween duration " + std::to_string(def.duration) + " reads as 0");
        def.duration = 0;
    }

    const std::uint32_t index = newSlot();
    TweenState& s = slot(index);
    s = TweenState{};
    s.serial = nextSerial++;
    s.index = index;
    s.duration = def.duration;
    s.ease = def.ease;
    s.easeShape = DefaultOvershootOrAmplitude(def.ease);
    s.easePeriod = DefaultPeriod(def.ease);
    s.components = static_cast<std::uint8_t>(std::clamp(def.components, 1, 4));
    s.end = def.end;
    s.target = def.target;
    s.life = std::move(def.life);
    s.wrapAngle = def.wrapAngle;
    s.plugin = def.plugin;
    s.strength = def.strength;
    s.vibrato = std::max(1, def.vibrato);
    s.elasticity = def.elasticity;
    s.seed = SplitMix(s.serial);
    s.get = std::move(def.get);
    s.set = std::move(def.set);

    order_.push_back({index, s.serial});
    linkToTarget(index);
    ++live_;
    return TweenHandle(index, s.serial);
}

TweenState* TweenSystem::find(std::uint32_t index, std::uint64_t serial) {
    if (closing_ || serial == 0 || index >= slotCount_) return nullptr;
    TweenState& s = slot(index);
    if (s.serial != serial || s.killed) return nullptr;
    if (!Alive(s)) {
        markKilled(s);
        return nullptr;
    }
    return &s;
}

// ---------------------------------------------------------------- the pass

void TweenSystem::onAfterSequences() {
    updating_ = true;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens started by a callback during the pass are appended and wait for the next frame.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        TweenState& s = slot(e.index);
        if (s.serial != e.serial || s.killed) continue;
        if (!Alive(s)) {
            markKilled(s);
            continue;
        }
        if (s.paused || s.complete) continue;
        step(s, s.realtime ? unscaled : scaled);
    }
    updating_ = false;
    if (killedSinceCompact_ > 0) compact();
}

void TweenSystem::step(TweenState& s, double dt) {
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += static_cast<float>(dt);
        if (s.delayElapsed < s.delay) return;
        dt = s.delayElapsed - s.delay;
    }
    if (!s.started) {
        startup(s);
        if (s.killed) return;
    } else if (dt <= 0) {
        return;
    }
    s.elapsed += dt;
    render(s);
}

void TweenSystem::startup(TweenState& s) {
    if (!Alive(s)) {
        markKilled(s);
        return;
    }
    if (!s.startCaptured) {
        s.get(s.start);
        if (s.relative) {
            for (int i = 0; i < s.components; ++i) s.end.v[i] += s.start.v[i];
        }
    }
    if (s.wrapAngle && !s.relative) {
        // Shift the start by whole turns (invisible) so the tween turns at most half a turn and still
        // lands exactly on the end angle.
        double turn = std::remainder(s.end.v[0] - s.start.v[0], 360.0);
        s.start.v[0] = s.end.v[0] - turn;
    }
    for (int i = 0; i < s.components; ++i) s.change.v[i] = s.end.v[i] - s.start.v[i];
    s.started = true;
    Invoke(s.onStart);
}

void TweenSystem::render(TweenState& s) {
    const bool endless = s.loops < 0;
    if (s.duration <= 0) {
        finish(s, endless ? 1 : s.loops);
        return;
    }
    if (!endless && s.elapsed + kEndEpsilon >= static_cast<double>(s.duration) * s.loops) {
        finish(s, s.loops);
        return;
    }
    double cycle = std::floor(s.elapsed / s.duration);
    auto progress = static_cast<float>((s.elapsed - cycle * s.duration) / s.duration);
    apply(s, valueAt(s, cycle, progress));
    if (!s.killed) Invoke(s.onUpdate);
}

void TweenSystem::finish(TweenState& s, double cycles) {
    s.elapsed = static_cast<double>(s.duration) * cycles;
    apply(s, finalValue(s, cycles));
    if (s.killed) return;
    Invoke(s.onUpdate);
    if (s.killed) return;
    s.complete = true;
    Invoke(s.onComplete);
    if (s.autoKill && s.complete) markKilled(s);
}

void TweenSystem::apply(TweenState& s, const TweenValue& value) {
    // A handler may have destroyed the target outright since the pass checked it.
    if (!Alive(s)) {
        markKilled(s);
        return;
    }
    s.set(value);
}

TweenValue TweenSystem::valueAt(const TweenState& s, double cycle, float progress) const {
    const bool backward = s.loopType == LoopType::Yoyo && IsOdd(cycle);
    const float t = backward ? 1.0f - progress : progress;
    TweenValue out = s.start;
    switch (s.plugin) {
        case TweenPlugin::Lerp: {
            double e = Evaluate(s.ease, t, s.easeShape, s.easePeriod);
            double base = s.loopType == LoopType::Incremental ? cycle : 0.0;
            for (int i = 0; i < s.components; ++i) out.v[i] = s.start.v[i] + s.change.v[i] * (base + e);
            break;
        }
        case TweenPlugin::Shake: {
            // vibrato waypoints per second, visited in turn, their reach fading with the ease.
            int waypoints = std::max(2, static_cast<int>(std::lround(s.vibrato * s.duration)));
            double fade = 1.0 - Evaluate(s.ease, t, s.easeShape, s.easePeriod);
            double pos = static_cast<double>(t) * waypoints;
            int k = std::min(static_cast<int>(pos), waypoints - 1);
            double frac = pos - k;
            double a[3], b[3];
            ShakeWaypoint(s.seed, k, a);
            ShakeWaypoint(s.seed, k + 1, b);
            for (int i = 0; i < std::min<int>(s.components, 3); ++i) {
                out.v[i] = s.start.v[i] + (a[i] + (b[i] - a[i]) * frac) * fade * s.strength.v[i];
            }
            break;
        }
        case TweenPlugin::Punch: {
            // vibrato half-swings; the swings away from the punch are scaled by the elasticity.
            double swing = std::sin(static_cast<double>(kPi) * s.vibrato * t);
            if (swing < 0) swing *= s.elasticity;
            double fade = 1.0 - Evaluate(s.ease, t, s.easeShape, s.easePeriod);
            for (int i = 0; i < s.components; ++i) out.v[i] = s.start.v[i] + s.strength.v[i] * swing * fade;
            break;
        }
    }
    return out;
}

TweenValue TweenSystem::finalValue(const TweenState& s, double cycles) const {
    if (s.plugin != TweenPlugin::Lerp) return s.start;
    const double last = cycles - 1;
    const bool backward = s.loopType == LoopType::Yoyo && IsOdd(last);
    const double e = Evaluate(s.ease, backward ? 0.0f : 1.0f, s.easeShape, s.easePeriod);
    if (s.loopType == LoopType::Incremental) {
        TweenValue out;
        for (int i = 0; i < s.components; ++i) out.v[i] = s.start.v[i] + s.change.v[i] * (last + e);
        return out;
    }
    // The curves end exactly on 0 or 1; answer the stored values so the end is exact.
    if (e == 1.0) return s.end;
    if (e == 0.0) return s.start;
    TweenValue out;
    for (int i = 0; i < s.components; ++i) out.v[i] = s.start.v[i] + s.change.v[i] * e;
    return out;
}

// ---------------------------------------------------------------- control

void TweenSystem::complete(TweenState& s) {
    if (s.killed || s.complete) return;
    if (!s.started) {
        startup(s);
        if (s.killed) return;
    }
    double cycles = s.loops;
    if (s.loops < 0) cycles = s.duration > 0 ? std::floor(s.elapsed / s.duration) + 1 : 1;
    finish(s, cycles);
}

void TweenSystem::kill(TweenState& s, bool completeFirst) {
    if (completeFirst) complete(s);
    markKilled(s);
}

void TweenSystem::restart(TweenState& s) {
    if (s.killed) return;
    s.elapsed = 0;
    s.delayElapsed = 0;
    s.complete = false;
    s.paused = false;
    if (s.started) apply(s, s.start);
}

void TweenSystem::from(TweenState& s) {
    if (s.started || s.startCaptured) {
        Log::Warning("Tween From() ignored: the tween has already started");
        return;
    }
    if (!Alive(s)) {
        markKilled(s);
        return;
    }
    TweenValue current;
    s.get(current);
    s.start = s.end;
    if (s.relative) {
        for (int i = 0; i < s.components; ++i) s.start.v[i] += current.v[i];
        // A relative From already says how far to turn; no short-way-round.
        s.wrapAngle = false;
    }
    s.end = current;
    s.relative = false;
    s.startCaptured = true;
    apply(s, s.start);
}

template <class Match>
int TweenSystem::killWhere(Match matches, bool completeFirst) {
    if (closing_) return 0;
    int stopped = 0;
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        TweenState& s = slot(e.index);
        if (s.serial != e.serial || s.killed || !matches(s)) continue;
        kill(s, completeFirst);
        ++stopped;
    }
    return stopped;
}

int TweenSystem::Kill(const void* target, bool completeFirst) {
    if (!target || closing_) return 0;
    const TargetChain* chain = chainOf(target);
    if (!chain) return 0;
    // Walked by slot, not by bucket: a completion callback may start tweens and regrow the table, or
    // kill the tween the walk goes to next (it keeps its forward link). What joins the chain during the
    // walk was started after the call and stays.
    const std::uint64_t startedBefore = nextSerial;
    int stopped = 0;
    for (std::uint32_t i = chain->first; i != TweenState::kNoSlot;) {
        TweenState& s = slot(i);
        i = s.nextOfTarget;
        if (s.killed || s.serial >= startedBefore || s.target != target) continue;
        kill(s, completeFirst);
        ++stopped;
    }
    return stopped;
}

int TweenSystem::KillById(std::string_view id, bool completeFirst) {
    return killWhere([id](const TweenState& s) { return s.id == id; }, completeFirst);
}

int TweenSystem::KillAll(bool completeFirst) {
    return killWhere([](const TweenState&) { return true; }, completeFirst);
}

bool TweenSystem::IsTweening(const void* target) const {
    if (!target || closing_) return false;
    const TargetChain* chain = const_cast<TweenSystem*>(this)->chainOf(target);
    if (!chain) return false;
    for (std::uint32_t i = chain->first; i != TweenState::kNoSlot;) {
        const TweenState& s = slot(i);
        if (!s.killed && !s.complete) return true;
        i = s.nextOfTarget;
    }
    return false;
}

// ---------------------------------------------------------------- tweens by target

namespace {

std::size_t BucketOf(const void* target, std::size_t mask) {
    return static_cast<std::size_t>(SplitMix(reinterpret_cast<std::uintptr_t>(target))) & mask;
}

}  // namespace

TweenSystem::TargetChain* TweenSystem::chainOf(const void* target) {
    if (chains_.empty()) return nullptr;
    const std::size_t mask = chains_.size() - 1;
    for (std::size_t b = BucketOf(target, mask);; b = (b + 1) & mask) {
        if (chains_[b].target == target) return &chains_[b];
        if (!chains_[b].target) return nullptr;
    }
}

void TweenSystem::growChains() {
    std::vector<TargetChain> old = std::move(chains_);
    chains_.assign(std::max<std::size_t>(64, old.size() * 2), TargetChain{});
    const std::size_t mask = chains_.size() - 1;
    for (const TargetChain& c : old) {
        if (!c.target) continue;
        std::size_t b = BucketOf(c.target, mask);
        while (chains_[b].target) b = (b + 1) & mask;
        chains_[b] = c;
    }
}

void TweenSystem::linkToTarget(std::uint32_t index) {
    TweenState& s = slot(index);
    if (!s.target) return;
    TargetChain* chain = chainOf(s.target);
    if (!chain) {
        if ((chainCount_ + 1) * 2 > chains_.size()) growChains();
        const std::size_t mask = chains_.size() - 1;
        std::size_t b = BucketOf(s.target, mask);
        while (chains_[b].target) b = (b + 1) & mask;
        chain = &chains_[b];
        chain->target = s.target;
        ++chainCount_;
    }
    s.prevOfTarget = chain->last;
    s.nextOfTarget = TweenState::kNoSlot;
    if (chain->last != TweenState::kNoSlot) {
        slot(chain->last).nextOfTarget = index;
    } else {
        chain->first = index;
    }
    chain->last = index;
    s.inChain = true;
}

void TweenSystem::unlinkFromTarget(std::uint32_t index) {
    TweenState& s = slot(index);
    if (!s.inChain) return;
    s.inChain = false;
    TargetChain* chain = chainOf(s.target);
    if (!chain) return;
    if (s.prevOfTarget != TweenState::kNoSlot) {
        slot(s.prevOfTarget).nextOfTarget = s.nextOfTarget;
    } else {
        chain->first = s.nextOfTarget;
    }
    if (s.nextOfTarget != TweenState::kNoSlot) {
        slot(s.nextOfTarget).prevOfTarget = s.prevOfTarget;
    } else {
        chain->last = s.prevOfTarget;
    }
    if (chain->first == TweenState::kNoSlot) eraseChain(static_cast<std::size_t>(chain - chains_.data()));
}

void TweenSystem::retarget(std::uint32_t index, const void* target) {
    unlinkFromTarget(index);
    slot(index).target = target;
    linkToTarget(index);
}

// Linear probing: close the gap by moving back every later entry that may no longer be found past it.
void TweenSystem::eraseChain(std::size_t bucket) {
    const std::size_t mask = chains_.size() - 1;
    chains_[bucket] = TargetChain{};
    --chainCount_;
    for (std::size_t next = (bucket + 1) & mask; chains_[next].target; next = (next + 1) & mask) {
        const std::size_t home = BucketOf(chains_[next].target, mask);
        // The entry stays if its home lies cyclically in (bucket, next].
        const bool stays = bucket <= next ? (bucket < home && home <= next) : (bucket < home || home <= next);
        if (stays) continue;
        chains_[bucket] = chains_[next];
        chains_[next] = TargetChain{};
        bucket = next;
    }
}

// ---------------------------------------------------------------- slots

void TweenSystem::markKilled(TweenState& s) {
    if (s.killed) return;
    s.killed = true;
    unlinkFromTarget(s.index);
    --live_;
    ++killedSinceCompact_;
}

void TweenSystem::compact() {
    std::size_t kept = 0;
    for (const Entry& e : order_) {
        TweenState& s = slot(e.index);
        if (s.serial != e.serial) continue;
        if (s.killed) {
            freeing_.push_back(e.index);
        } else {
            order_[kept++] = e;
        }
    }
    order_.resize(kept);
    killedSinceCompact_ = 0;
    // Captured objects die here; their destructors may start or kill tweens, which is safe now that the
    // walk over order_ is done.
    for (std::size_t i = 0; i < freeing_.size(); ++i) {
        TweenState& s = slot(freeing_[i]);
        s.serial = 0;
        release(s);
        freeSlots_.push_back(freeing_[i]);
    }
    freeing_.clear();
}

void TweenSystem::release(TweenState& s) {
    auto get = std::move(s.get);
    auto set = std::move(s.set);
    auto onStart = std::move(s.onStart);
    auto onUpdate = std::move(s.onUpdate);
    auto onComplete = std::move(s.onComplete);
    s.get = nullptr;
    s.set = nullptr;
    s.onStart = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.life.reset();
    s.id.clear();
}

}  // namespace dv
