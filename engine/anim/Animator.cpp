/*
 * Runs one named clip at a time and puts its pose on the object through the pose driver.
 * LateUpdate scales the frame time and hands it to Advance, which takes pending triggers, moves
 * the clock, applies the pose and handles the end of a clip. Play and enter both start a state,
 * but only enter falls back to no state at all. The bools, integers and floats are just stored for
 * scripts and do not choose states here.
 */
#include "engine/anim/Animator.hpp"

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/AnimationSet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>

namespace dv {

const AnimationSet* Animator::animationSet() const {
    return GetComponent<AnimationSet>();
}

// A set on the object shuts out the library completely: a name the set lacks is not looked up
// there. `out` is written only on success, so enter can pass clip_ directly.
bool Animator::findClip(std::string_view state, AnimationClip& out) const {
    const AnimationClip* clip = nullptr;
    if (const AnimationSet* set = animationSet()) {
        clip = set->FindClip(state);
    } else if (const AnimationLibrary* library = AnimationLibrary::current()) {
        clip = library->find(state);
    }
    if (!clip) return false;
    // A copy: the set may change or go away while the state plays.
    out = *clip;
    return true;
}

void Animator::ensureBound() {
    // A bound driver keeps its unit, so a changed motionUnit takes effect only on the next
    // binding, which Rebind forces.
    if (pose_.bound()) return;
    float unit = motionUnit;
    if (unit <= 0) {
        if (const AnimationSet* set = animationSet()) unit = set->motionUnit;
    }
    pose_.Bind(transform(), unit);
}

void Animator::enter(std::string_view state) {
    // Set even when no clip is found, so that Advance does not look for the default state, and
    // warn, again every frame.
    hasState_ = true;
    holding_ = false;
    time_ = 0;
    if (!state.empty() && findClip(state, clip_)) {
        state_ = state;
        pose_.RefreshTargets();
        return;
    }
    if (!state.empty()) {
        Log::Warning("Animator on " + gameObject().name() + ": no state \"" + std::string(state) + "\"");
    }
    state_.clear();
    clip_ = {};
    pose_.Restore();
}

void Animator::Play(std::string_view state) {
    // Looked up into a local first, so an unknown name leaves the current state and its clock
    // running.
    AnimationClip clip;
    if (!findClip(state, clip)) {
        Log::Warning("Animator on " + gameObject().name() + ": cannot play \"" + std::string(state) +
                     "\", no such state");
        return;
    }
    ensureBound();
    hasState_ = true;
    holding_ = false;
    time_ = 0;
    state_ = state;
    clip_ = std::move(clip);
    pose_.RefreshTargets();
}

void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}
void Animator::SetInteger(std::string_view name, int value) {
    ints_[std::string(name)] = value;
}
int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(std::string(name));
    return it == ints_.end() ? 0 : it->second;
}
void Animator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0.0f : it->second;
}

float Animator::normalizedTime() const {
    if (state_.empty()) return 0;
    return clip_.duration > 0 ? time_ / clip_.duration : 1;
}

int Animator::onStateFinished(std::function<void(std::string_view)> listener) {
    int id = nextListenerId_++;
    listeners_.push_back({id, std::make_shared<std::function<void(std::string_view)>>(std::move(listener))});
    return id;
}

void Animator::RemoveStateFinishedListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Animator::Rebind() {
    // Restore has to come first, while the driver is still bound to what it posed.
    pose_.Restore();
    triggers_.clear();
    pose_.Unbind();
    ensureBound();
    enter(defaultState);
}

void Animator::Awake() {
    ensureBound();
}

void Animator::OnEnable() {
    ensureBound();
    if (!hasState_) enter(defaultState);
}

void Animator::OnDisable() {
    // A hidden object comes back in its rest pose and starts over from the default state.
    pose_.Restore();
    hasState_ = false;
    holding_ = false;
    state_.clear();
    clip_ = {};
    time_ = 0;
}

void Animator::LateUpdate() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * std::max(0.0f, speed));
}

void Animator::applyPose() {
    pose_.Apply(clip_.Sample(time_));
}

void Animator::Advance(float seconds) {
    ensureBound();
    if (!hasState_) enter(defaultState);
    if (!triggers_.empty()) {
        std::vector<std::string> pending;
        // Each pending trigger with a state calls Play in turn and restarts the clock, so only the
        // last of them remains to be posed.
        pending.swap(triggers_);
        for (const std::string& name : pending) {
            AnimationClip clip;
            if (findClip(name, clip)) {
                Play(name);
            } else {
                Log::Warning("Animator on " + gameObject().name() + ": trigger \"" + name +
                             "\" has no state; dropped");
            }
        }
    }
    if (state_.empty()) return;
    if (holding_) {
        applyPose();
        return;
    }
    time_ += std::max(0.0f, seconds);
    // A clip of 0.5 seconds at 0.48 ends on a step of 0.05; the 0.03 left over is not carried into
    // the next state.
    if (clip_.loop || time_ < clip_.duration) {
        applyPose();
        return;
    }

    std::string finished = state_;
    if (clip_.holdsLastPose) {
        holding_ = true;
        time_ = clip_.duration;
        applyPose();
    } else {
        // The default state starts from its first frame so that the hand-over is exactly the rest pose.
        enter(defaultState);
        if (!state_.empty()) applyPose();
    }
    // The copy lets a listener add or remove listeners during the loop; the shared pointers keep
    // removed ones alive until it ends. The next state is already entered, so a Play from a
    // listener replaces it.
    auto snapshot = listeners_;
    for (const Listener& l : snapshot) {
        if (*l.call) (*l.call)(finished);
    }
}

}  // namespace dv
