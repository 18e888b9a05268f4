#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "game/frame/PoolTimeObject.hpp"

#include <vector>

namespace dv {
class GameObject;
}

// The copies of one template. Sits on its own object, which parents every copy it makes; copies are
// handed out instead of created and given back instead of destroyed. Reached through PoolManager.
class Pool : public dv::Component {
  public:
    dv::PrefabRef prefab;
    int preLoad = 0;
    bool limit = false;
    int maxCount = 0;
    // Handed out and not yet given back, in hand-out order.
    std::vector<dv::Ref<dv::GameObject>> active;
    // Idle and deactivated, in the order they were created or given back; reused from the front.
    std::vector<dv::Ref<dv::GameObject>> inactive;

    int totalCount() const { return static_cast<int>(active.size() + inactive.size()); }

    // Registers the pool and fills it; does nothing until a template is set.
    void StartUp();
    void PreLoad();
    // An idle copy, or a new one; null when `limit` is set and `maxCount` copies are out.
    dv::GameObject* Spawn(dv::Vec3 position, float rotation);
    void Despawn(dv::GameObject* instance);
    // Gives the copy back after `time` seconds of game time (which stands still while paused).
    void Despawn(dv::GameObject* instance, float time);
    // Destroys idle copies: those beyond the first `preLoad`, or all of them.
    void DestroyUnused(bool limitToPreLoad);
    // Appends the copy's number ("001", "002"...), counted before the copy joins a list.
    void Rename(dv::GameObject* instance);

    void Awake() override;
    void OnDestroy() override;

  private:
    dv::Sequence DespawnAfter(PoolTimeObject timeObject);
    // Copies that someone else destroyed are no longer the pool's to hand out or give back.
    void ForgetDestroyed();

    bool startedUp_ = false;
};
