#pragma once

#include <cstdint>

namespace dv {

// The frame clock, captured once per frame by the engine. Scaled time stops when timeScale is 0;
// unscaled time always runs. "Real time" is the sum of the frame deltas the app feeds in, so a headless
// run stepped as fast as possible sees the same seconds a windowed run would.
class Time {
  public:
    static constexpr float kFixedDeltaTime = 1.0f / 60.0f;
    // A slow frame runs at most this many fixed steps; the rest of the backlog is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 8;
    // A frame never advances scaled time by more than this (a debugger stop must not teleport balls).
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static double time() { return time_; }
    // Scaled; inside FixedUpdate it is the fixed step.
    static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : delta_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static std::uint64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }
    // Fixed steps run so far: the game clock that does not depend on the frame rate.
    static std::uint64_t fixedStepCount() { return fixedStepCount_; }

    // Called from a fixed step: the frame runs no more fixed steps after this one, so that what the
    // step showed is seen (drawn, answered by input) before the game goes on. The steps left over
    // wait for the next frame; none is lost.
    static void RequestFrame() { frameRequested_ = true; }

    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // --- driven by the engine ---
    static void Reset();
    // Starts a frame of `realDelta` seconds; answers how many fixed steps to run.
    static int BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    // After a step: answers whether the step asked for a frame, and forgets the request.
    static bool TakeFrameRequest();
    // Gives `steps` fixed steps of this frame back to the next frame.
    static void PostponeSteps(int steps);

  private:
    static inline double time_ = 0;
    static inline float delta_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline double fixedTime_ = 0;
    static inline double accumulator_ = 0;
    static inline std::uint64_t frameCount_ = 0;
    static inline std::uint64_t fixedStepCount_ = 0;
    static inline bool frameRequested_ = false;
    static inline float timeScale_ = 1;
    static inline bool inFixedStep_ = false;
    static inline int targetFrameRate_ = 60;
};

}  // namespace dv
