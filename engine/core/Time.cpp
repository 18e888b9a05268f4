/*
 * Turns real frame time into scaled game time and a count of fixed steps. BeginFrame adds the
 * scaled delta to an accumulator and takes out one kFixedDeltaTime per step it returns; fixedTime_
 * advances only in EndFixedStep.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

namespace dv {

void Time::Reset() {
    time_ = 0;
    delta_ = 0;
    unscaledTime_ = 0;
    unscaledDelta_ = 0;
    fixedTime_ = 0;
    accumulator_ = 0;
    frameCount_ = 0;
    fixedStepCount_ = 0;
    frameRequested_ = false;
    timeScale_ = 1;
    inFixedStep_ = false;
    targetFrameRate_ = 60;
}

int Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++frameCount_;
    unscaledDelta_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    // Only scaled time is capped; the unscaled clock keeps the full delta.
    double clamped = std::min(realDelta, static_cast<double>(kMaximumDeltaTime));
    delta_ = static_cast<float>(clamped * timeScale_);
    time_ += delta_;

    accumulator_ += delta_;
    int steps = 0;
    // A small epsilon keeps an exact 1/60 s frame from missing its step to rounding.
    while (accumulator_ + 1e-9 >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        accumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    // At the step limit, at most one step of backlog is kept, so a slow frame does not burden the
    // following ones.
    if (steps == kMaxFixedStepsPerFrame)
        accumulator_ = std::min(accumulator_, static_cast<double>(kFixedDeltaTime));
    // The epsilon can leave a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
    fixedTime_ += kFixedDeltaTime;
    ++fixedStepCount_;
}

bool Time::TakeFrameRequest() {
    const bool requested = frameRequested_;
    frameRequested_ = false;
    return requested;
}

void Time::PostponeSteps(int steps) {
    if (steps > 0) accumulator_ += static_cast<double>(steps) * kFixedDeltaTime;
}

}  // namespace dv
