/*
 * Turns taps and drags into a queue of pointer steps and sends them one per Step call, oldest
 * first. Tap and Drag only queue; each also pushes nextDecision_ forward, and ready answers true
 * once the queue is empty and that time has come.
 */
#include "game/play/autoplay/BotFinger.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace {
// A popup's button is pressed once its pop-in has finished.
constexpr float kShownScale = 0.98f;
}  // namespace

bool BotFinger::Shown(const dv::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const dv::Vec3 scale = object->transform().lossyScale();
    // The canvas's own scale is part of the lossy scale; compare with the root's.
    const dv::Transform* root = &object->transform();
    while (root->parent()) root = root->parent();
    const dv::Vec3 rootScale = root->lossyScale();
    // A root scale of zero or less gives no usable ratio, so the object counts as not shown. Under
    // a root scale of 0.5, an object at 0.45 gives 0.9 and fails, while 0.5 gives 1 and passes.
    if (rootScale.x <= 0 || rootScale.y <= 0) return false;
    return scale.x / rootScale.x >= kShownScale && scale.y / rootScale.y >= kShownScale;
}

bool BotFinger::Tap(const dv::GameObject* target) {
    if (!Shown(target)) return false;
    const auto* rect = dynamic_cast<const dv::RectTransform*>(&target->transform());
    if (!rect) return false;
    const dv::Vec2 at = rect->worldRect().center();
    steps_.push_back({PointerStep::Kind::Down, at});
    steps_.push_back({PointerStep::Kind::Up, at});
    Think(kSettleSeconds + pace);
    return true;
}

void BotFinger::Drag(dv::Vec2 from, dv::Vec2 to) {
    constexpr int kMoves = 6;
    steps_.push_back({PointerStep::Kind::Down, from});
    // Starts at 1 because the press is already at `from`; the last step has t = 1, so the finger
    // is at `to` before it lifts.
    for (int i = 1; i <= kMoves; ++i) {
        const float t = static_cast<float>(i) / kMoves;
        steps_.push_back({PointerStep::Kind::Move, from + (to - from) * t});
    }
    steps_.push_back({PointerStep::Kind::Up, to});
    // The list coasts a little after the release.
    Think(kSettleSeconds + 0.5f + pace);
}

void BotFinger::Think(float seconds) {
    // A shorter wait never cuts a longer one: at time 10, waits of 0.8 and then 0.3 still end at
    // 10.8.
    nextDecision_ = std::max(nextDecision_, dv::Time::time() + static_cast<double>(seconds));
}

bool BotFinger::Step() {
    if (steps_.empty()) return false;
    const PointerStep step = steps_.front();
    steps_.pop_front();
    step.Queue();
    return true;
}

bool BotFinger::ready() const {
    return steps_.empty() && dv::Time::time() >= nextDecision_;
}
