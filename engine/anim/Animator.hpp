#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/PoseDriver.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dv {

class AnimationSet;

// Plays named states on its object. Each state's clip comes from the AnimationSet on the same object,
// or from the engine's AnimationLibrary (the clips the game registered) when there is none. A trigger
// plays the state of the same name; when a state that does not hold ends, the default state ("Idle")
// takes over, and the object stands exactly in its rest pose again (see PoseDriver for how a script's
// own moves are kept).
//
// The animator evaluates in LateUpdate, after the frame's scripts, sequences and tweens, on the scaled
// clock (or the unscaled one). Triggers set in one frame are taken in the order they were set, so the
// last one wins: "Hit" then "Die" in one frame plays "Die".
class Animator : public Component {
  public:
    std::string defaultState = "Idle";
    float speed = 1;
    // Plays on while Time::timeScale() is 0 (UI shown over a paused game).
    bool useUnscaledTime = false;
    // Motion unit override; 0 takes the animation set's (see AnimationSet::motionUnit).
    float motionUnit = 0;

    // Starts the state from its beginning (also when it is already playing). Unknown names are logged
    // and ignored.
    void Play(std::string_view state);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // The state playing or holding; empty when none.
    const std::string& currentState() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    // Seconds into the current state, and that as a fraction of its clip (1 while holding).
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // The current state's clip has ended and holds its last pose.
    bool isHolding() const { return holding_; }

    // Called with the state's name each time a state's clip ends (not for looping clips). A listener may
    // play another state. Answers an id for RemoveStateFinishedListener.
    int onStateFinished(std::function<void(std::string_view)> listener);
    void RemoveStateFinishedListener(int id);

    // Back to the rest pose and the default state from its start, triggers cleared.
    void Rebind();
    // Evaluates now, `seconds` further on (0 applies the current pose). Works on an inactive object.
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    const AnimationSet* animationSet() const;
    bool findClip(std::string_view state, AnimationClip& out) const;
    void enter(std::string_view state);
    void ensureBound();
    void applyPose();

    PoseDriver pose_;
    std::string state_;
    AnimationClip clip_;
    float time_ = 0;
    bool holding_ = false;
    bool hasState_ = false;  // a state (maybe the empty one) was chosen since the last disable
    std::vector<std::string> triggers_;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, float> floats_;
    struct Listener {
        int id;
        std::shared_ptr<std::function<void(std::string_view)>> call;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace dv
