#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

#include <utility>
#include <vector>

class Pool;

namespace dv {
class GameObject;
}

// The registry that maps each template to its pool. Callers only talk to it: with the template to get
// a copy, with the copy to give it back. The map belongs to the active scene (its registry), so
// leaving the scene empties it together with the pools it held; a scene that makes pools carries one
// PoolManager object, and destroying that object empties the map too.
class PoolManager : public dv::Component {
  public:
    // Each template and its pool, in the order they were registered.
    using Registry = std::vector<std::pair<dv::PrefabRef, dv::Ref<Pool>>>;

    static void CreatePool(const dv::PrefabRef& prefab, int preLoad, bool limit, int maxCount);
    // Null when the template's pool is capped and at its cap. A template without a pool gets one.
    static dv::GameObject* Spawn(const dv::PrefabRef& prefab, dv::Vec3 position, float rotation);
    // At once when `time` <= 0, otherwise after `time` seconds of game time.
    static void Despawn(dv::GameObject* instance, float time = 0);
    // The pool whose in-use list holds the copy; an idle copy is not found.
    static Pool* GetPool(dv::GameObject* instance);
    static void Add(Pool* pool);
    static void DestroyAllInactive(bool limitToPreLoad);

    static const Registry& registry();

    void OnDestroy() override;

  private:
    // The active scene's map, made on first use.
    static Registry& Pools();
    static Pool* FindPool(const dv::Prefab* prefab);
    // A pool that died with its scene no longer answers for its template.
    static void ForgetDestroyedPools();
};
