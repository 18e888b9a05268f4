#pragma once

#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenValue.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dv {

struct LifeToken;

// How the value is made from the eased progress.
enum class TweenPlugin : std::uint8_t {
    Lerp,   // start + change * ease
    Shake,  // random offsets around the start, fading to zero
    Punch,  // a swing towards the punch and back, fading to zero
};

// The engine's record of one tween; handles reach it through TweenSystem. Hot fields first.
struct TweenState {
    std::uint64_t serial = 0;  // 0 while the slot is free
    double elapsed = 0;        // seconds of play after the delay, across loops
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    int loops = 1;  // cycles in all; -1 is endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float easeShape = 0;  // overshoot, amplitude or flash count
    float easePeriod = 0;
    TweenPlugin plugin = TweenPlugin::Lerp;
    std::uint8_t components = 1;
    bool started = false;  // start value read (after the delay)
    bool complete = false;
    bool killed = false;  // awaiting the end of the pass to free the slot
    bool paused = false;
    bool relative = false;
    bool realtime = false;
    bool autoKill = true;
    bool startCaptured = false;  // From() already fixed start and end
    bool wrapAngle = false;      // degrees: turn the short way round to the end value

    TweenValue start;
    TweenValue end;  // as given; relative offsets are resolved at start
    TweenValue change;

    const void* target = nullptr;
    std::shared_ptr<LifeToken> life;  // set when the target is an Object
    // The other live tweens of the same target, in start order (slot indices; kNoSlot ends the chain).
    // A tween leaves the chain when it is killed but keeps its forward link, so that a walk standing on
    // it goes on; the slot is only reused after the pass, when no walk is running.
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t index = kNoSlot;
    std::uint32_t prevOfTarget = kNoSlot;
    std::uint32_t nextOfTarget = kNoSlot;
    bool inChain = false;

    // Shake and punch.
    TweenValue strength;
    int vibrato = 10;
    float elasticity = 1;
    std::uint64_t seed = 0;

    std::function<void(TweenValue&)> get;
    std::function<void(const TweenValue&)> set;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::string id;
};

// What a convenience form hands the system to start a tween.
struct TweenSpec {
    int components = 1;
    std::function<void(TweenValue&)> get;
    std::function<void(const TweenValue&)> set;
    TweenValue end;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    const void* target = nullptr;
    std::shared_ptr<LifeToken> life;
    bool wrapAngle = false;
    TweenPlugin plugin = TweenPlugin::Lerp;
    TweenValue strength;
    int vibrato = 10;
    float elasticity = 1;
};

}  // namespace dv
