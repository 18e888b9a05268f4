/*
 * Keeps the copies of one template in two lists and moves them between the two: handing out takes
 * an idle copy or makes a new one, giving back returns it to the idle list. Preloading, handing
 * out, giving back and trimming first drop the copies destroyed elsewhere, so the counts and the
 * cap see live copies only. StartUp registers the pool, then preloads. The timed give-back is a
 * sequence that ends in the plain Despawn.
 */
#include "game/frame/Pool.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/frame/PoolManager.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The game clock is a sum of frame deltas; without slack a 1 s delay stepped in 1/60 s frames could
// miss its frame to rounding and run one frame late.
constexpr double kDueTolerance = 1e-6;

// A copy marked for destruction can still be reachable through its reference, so it counts as gone
// as well.
bool IsGone(const dv::Ref<dv::GameObject>& copy) {
    return !copy || copy->isPendingDestroy();
}

}  // namespace

void Pool::Awake() {
    StartUp();
}

void Pool::OnDestroy() {
    active.clear();
    inactive.clear();
}

void Pool::StartUp() {
    if (!prefab) return;
    // A pool made while object construction is held back wakes after CreatePool already started it.
    if (startedUp_) return;
    startedUp_ = true;
    PoolManager::Add(this);
    PreLoad();
}

void Pool::PreLoad() {
    if (!prefab) {
        dv::Log::Warning("Prefab in pool empty! No Preload happening. Please check references.");
        return;
    }
    ForgetDestroyed();
    // Copies in use count too: with `preLoad` 5, two out and one idle, two more are made.
    while (totalCount() < preLoad) {
        dv::GameObject* copy = dv::Instantiate(*prefab, dv::Vec3{}, 0.0f);
        copy->transform().SetParent(&transform());
        Rename(copy);
        copy->SetActive(false);
        inactive.emplace_back(copy);
    }
}

dv::GameObject* Pool::Spawn(dv::Vec3 position, float rotation) {
    ForgetDestroyed();
    dv::GameObject* copy = nullptr;
    if (!inactive.empty()) {
        copy = inactive.front().get();
        inactive.erase(inactive.begin());
    } else if (limit && static_cast<int>(active.size()) >= maxCount) {
        return nullptr;
    } else {
        if (!prefab) return nullptr;
        copy = dv::Instantiate(*prefab);
        Rename(copy);
    }
    // A reused copy is still inactive here, so whatever runs on activation already sees the new
    // place and angle.
    copy->transform().setPosition(position);
    copy->transform().setEulerZ(rotation);
    if (copy->transform().parent() != &transform()) copy->transform().SetParent(&transform());
    // Listed before activation and the message, so a copy that gives itself back from either is
    // found in `active`.
    active.emplace_back(copy);
    copy->SetActive(true);
    copy->BroadcastMessage(dv::kOnSpawn);
    return copy;
}

void Pool::Despawn(dv::GameObject* instance) {
    ForgetDestroyed();
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& ref) { return ref == instance; });
    if (!instance || it == active.end()) {
        dv::Log::Warning("Can't despawn - Instance not found: " + (instance ? instance->name() : "null") +
                         " in Pool " + gameObject().name());
        return;
    }
    if (instance->transform().parent() != &transform()) instance->transform().SetParent(&transform());
    active.erase(it);
    inactive.emplace_back(instance);
    // Sent before deactivation, so the copy's handlers run while it is still active.
    instance->BroadcastMessage(dv::kOnDespawn);
    instance->SetActive(false);
}

void Pool::Despawn(dv::GameObject* instance, float time) {
    StartSequence(DespawnAfter(PoolTimeObject{instance, time}));
}

// `timeObject` is taken by value and so lives in the coroutine's frame; the reference to its
// `instance` stays valid across every wait.
dv::Sequence Pool::DespawnAfter(PoolTimeObject timeObject) {
    // An absolute time: asked at clock 10 for 2 s, the copy goes back in the first frame at 12 or
    // later, less the tolerance.
    const double due = dv::Time::time() + timeObject.time;
    const dv::Ref<dv::GameObject>& instance = timeObject.instance;
    // A copy given back some other way in the meantime is inactive and left alone; one handed out again
    // since then is active and taken back.
    while (instance && instance->activeInHierarchy() && dv::Time::time() < due - kDueTolerance) {
        co_await dv::NextFrame();
    }
    // Tested again because the loop also ends when the copy was destroyed or went inactive.
    if (instance && instance->activeInHierarchy()) Despawn(instance.get());
}

void Pool::DestroyUnused(bool limitToPreLoad) {
    ForgetDestroyed();
    if (limitToPreLoad) {
        const std::size_t keep = static_cast<std::size_t>(std::max(preLoad, 0));
        // With `preLoad` 5 and eight idle copies, indexes 7, 6 and 5 are destroyed and 0 to 4
        // stay. Copies in use do not count towards the five.
        for (std::size_t i = inactive.size(); i-- > keep;) dv::Destroy(inactive[i].get());
        if (inactive.size() > keep)
            inactive.erase(inactive.begin() + static_cast<std::ptrdiff_t>(keep), inactive.end());
    } else {
        for (auto& copy : inactive) dv::Destroy(copy.get());
        inactive.clear();
    }
}

void Pool::Rename(dv::GameObject* instance) {
    if (!instance) return;
    char number[16];
    // With two copies out and one idle the next gets "004"; past 999 the number simply grows
    // wider.
    std::snprintf(number, sizeof number, "%03d", totalCount() + 1);
    instance->setName(instance->name() + number);
}

void Pool::ForgetDestroyed() {
    std::erase_if(active, IsGone);
    std::erase_if(inactive, IsGone);
}
